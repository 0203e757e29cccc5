/*
 * Runs a level floor by floor: it counts kills and tasks, keeps a checkpoint between floors, and
 * records score and pay when the run ends. The checkpoint lives in static members, so it outlasts
 * the scene: MoveNextLevel writes it, OnStart rebuilds the player's state from it after a reload,
 * and ResetFloorSaves clears it on a restart or finish. Three scene serial numbers guard the way
 * out, so repeated events neither leave twice nor pay twice for the same scene. Scene events reach
 * the public operations by the names registered at the end.
 */
#include "game/Other/LevelTaskManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "game/Enemy/Enemy.h"
#include "game/Events/UpgradesLoader.h"
#include "game/Integrations/Analitics.h"
#include "game/Other/LinkHolder.h"
#include "game/Other/SaveKeys.h"
#include "game/Other/TargetPointer.h"
#include "game/Player/ScoreCounter.h"
#include "game/Player/WeaponManager.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::SettingsStore;

namespace {
// Scenes by serial number: the one whose way out is under way (see
// BeginLeaving), the one finished, the one whose run has been recorded and paid.
uint64_t leavingScene = 0;
uint64_t finishedScene = 0;
uint64_t paidScene = 0;

// What a read of the loaded level gives when none was stored: analytics report
// level 0; the unlock after a finish counts from before the first level.
constexpr int kReportedLevelWhenUnset = 0;
constexpr int kFinishedLevelWhenUnset = -1;

// False when no scene is active, so IsEnding and IsFinished are then false too.
bool IsActive(uint64_t serial) {
  engine::Scene* active = engine::SceneManager::activeScene();
  return active && active->serial() == serial;
}
}  // namespace

void LevelTaskManager::Describe(engine::Fields& f) {
  f("spawns", spawns, engine::Field::NonEmpty);
  f("fadeAnimator", fadeAnimator);
  f("floors", floors, engine::Field::NonEmpty);
  f("levelMusic", levelMusic);
  f("finishMenu", finishMenu);
  f("paycheckText", paycheckText);
  f("scoreText", scoreText);
  f("descriptionText", descriptionText);
  f("levelEndDescription", levelEndDescription);
  f("currentFloor", currentFloor);
  f("enemiesKilled", enemiesKilled);
  f("tasksDone", tasksDone);
  f("oldMoneyCount", oldMoneyCount);
  f("walletPercListNumber", walletPercListNumber);
}

// More spawn points than floors are accepted, fewer are not. Empty entries are reported by index,
// since the running code skips them silently.
void LevelTaskManager::CheckContent(std::vector<std::string>& problems) const {
  if (spawns.size() < floors.size())
    problems.push_back(std::to_string(floors.size()) + " floors but " + std::to_string(spawns.size()) +
                       " spawn points: every floor needs its spawn point");
  for (size_t i = 0; i < spawns.size(); ++i)
    if (!spawns[i]) problems.push_back("spawn point " + std::to_string(i) + " is empty");
  for (size_t f = 0; f < floors.size(); ++f)
    for (size_t e = 0; e < floors[f].enemies.size(); ++e)
      if (!floors[f].enemies[e])
        problems.push_back("floor " + std::to_string(f) + ": enemy " + std::to_string(e) + " is empty");
}

// Gives null outside the list, which callers use to detect the last floor. The negative test must
// come before the cast, which would turn -1 into a huge index.
const FloorRequirements* LevelTaskManager::FloorAt(int index) const {
  if (index < 0 || index >= static_cast<int>(floors.size())) return nullptr;
  return &floors[static_cast<size_t>(index)];
}

void LevelTaskManager::OnCreate() { Instance = this; }

// Resumes at the checkpoint: on a fresh level `floor` is 0, after a reload it is the last floor
// reached. RestoreWeapon must run before RemoveClearedFloors, because it copies a weapon found by
// name in the scene, and that one may belong to an enemy about to be destroyed.
void LevelTaskManager::OnStart() {
  engine::Time::SetTargetFrameRate(-1);
  if (engine::Transform* player = LinkHolder::PlayerPosition.Get())
    if (floor >= 0 && floor < static_cast<int>(spawns.size()))
      if (engine::Transform* spawn = spawns[static_cast<size_t>(floor)].Get()) player->SetPosition(spawn->position());
  ScoreCounter::LoadScore(score);
  RestoreWeapon();
  RemoveClearedFloors();
  if (engine::AudioSource* music = levelMusic.Get()) music->SetTime(musicTime);
  // A copy, so events and thresholds are read from currentFloor while the list stays as authored.
  // With `floor` out of range, currentFloor keeps its present value.
  if (const FloorRequirements* f = FloorAt(floor)) currentFloor = *f;
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeReverse");
  Analitics::OnLevelStart(SettingsStore::Current().GetInt(SaveKeys::kLoadedLevel, kReportedLevelWhenUnset));
}

void LevelTaskManager::RestoreWeapon() {
  // Unset means no checkpoint was made, empty means the player held nothing at it; either way
  // there is nothing to restore.
  if (!savedWeapon || savedWeapon->empty()) return;
  Weapon* restored = nullptr;
  // The start weapon is recreated by UpgradesLoader instead of being looked up in the scene. The
  // marker may stand anywhere in the name, so added text around it does no harm.
  if (savedWeapon->find("LoadedStartWeapon") != std::string::npos) {
    if (UpgradesLoader* loader = UpgradesLoader::Instance.Get()) restored = loader->StartWeapon();
  } else if (Weapon* original = GetWeapon(*savedWeapon)) {
    // The player gets a copy; the original stays where it is.
    engine::GameObject& copy =
        scene().Instantiate(original->gameObject(), original->transform().position(), original->transform().rotation());
    restored = copy.GetComponent<Weapon>();
  }
  if (!restored) return;  // nothing of that name in this scene: the level starts unarmed
  restored->EnemySetup(nullptr);
  restored->PickUp();
  // Assigned last, so the saved count stands whatever the two calls before it load.
  restored->bulletsLoaded = bullets;
}

void LevelTaskManager::RemoveClearedFloors() {
  // Goes through the floors below the current one: with `floor` at 2 it clears 1, then 0; at 0 it
  // does nothing.
  for (int f = floor - 1; f >= 0; --f)
    if (const FloorRequirements* cleared = FloorAt(f))
      for (auto& enemy : cleared->enemies)
        if (Enemy* e = enemy.Get()) {
          // The weapon goes with its enemy, also one not yet in its hand
          // (the enemies' start hooks, which take it, run after this one).
          if (Weapon* w = e->weapon.Get()) scene().Destroy(w->gameObject());
          scene().Destroy(e->gameObject());
        }
}

// Names must match exactly, and the first match wins.
Weapon* LevelTaskManager::GetWeapon(const std::string& name) const {
  for (Weapon* w : scene().FindAll<Weapon>())
    if (w->gameObject().name() == name) return w;
  return nullptr;
}

// Fires on reaching the threshold and on every kill after it: with enemiesToKill at 3, kills 3, 4
// and 5 each invoke the event. Whatever the event calls must bear repeats, as FinishLevel does.
void LevelTaskManager::AddKillScore() {
  ++enemiesKilled;
  if (enemiesKilled >= currentFloor.enemiesToKill) currentFloor.onEnemiesKilled.Invoke();
}

// Works like AddKillScore: each task beyond taskCount invokes the event again.
void LevelTaskManager::AddTaskScore() {
  ++tasksDone;
  if (tasksDone >= currentFloor.taskCount) currentFloor.onTasksDone.Invoke();
}

// Writes the checkpoint and then steps to the next floor within the same scene. The check comes
// first, so a call on the last floor changes nothing.
void LevelTaskManager::MoveNextLevel() {
  if (!FloorAt(floor + 1)) {
    engine::Scene::ReportError(scene().name() + ": MoveNextLevel on the last floor (" + std::to_string(floor) +
                               "); a level ends through FinishLevel");
    return;
  }
  score = ScoreCounter::Score();
  if (TargetPointer* pointer = TargetPointer::Instance.Get()) pointer->target = nullptr;
  if (Weapon* held = WeaponManager::currentWeapon.Get()) {
    bullets = held->bulletsLoaded;
    // Saved by name because the object itself does not survive a reload; RestoreWeapon searches
    // for this name.
    savedWeapon = held->gameObject().name();
  } else {
    bullets = 0;
    savedWeapon = std::string();
  }
  floor += 1;
  // FloorAt cannot give null here, as this same index was checked at the top.
  currentFloor = *FloorAt(floor);
  // Both counters are per floor; left over, they would count towards the new floor's thresholds.
  enemiesKilled = 0;
  tasksDone = 0;
}

// Makes the next start of a level a fresh one: first floor, no saved weapon, music from the
// beginning, no carried score.
void LevelTaskManager::ResetFloorSaves() {
  floor = 0;
  savedWeapon.reset();
  bullets = 0;
  musicTime = 0;
  score = 0;
  shouldStartDialog = true;
}

void LevelTaskManager::RecordScore() {
  // Record, high score and pay are saved together or not at all.
  SettingsStore::Current().Transaction([this] {
    SavesManager::SaveDuringGameplay();
    auto& store = SettingsStore::Current();
    std::string key = SaveKeys::Score(scene().name());
    int current = ScoreCounter::Score();
    // The stored score for this scene only ever rises here.
    if (current > store.GetInt(key, 0)) store.SetInt(key, current);
    // A perk value below 1 is raised to 1, so the perk can never reduce the pay.
    float factor = std::max(SavesManager::PerkStat(walletPercListNumber), 1.0f);
    // Read before the pay is added, because FinishGame shows the difference.
    oldMoneyCount = SavesManager::Money();
    // The integer division drops the last digit before the factor applies: a score of 1249 gives
    // 124, and a factor of 1.5 makes that 186. Both the conversion and the sum saturate instead of
    // overflowing.
    int paycheck = engine::SaturatingToInt(factor * static_cast<float>(current / 10));
    SavesManager::SetMoney(engine::SaturatingAdd(oldMoneyCount, paycheck));
  });
}

// Restart, finish and quit all come through here, so quitting during a restart's fade does not pay
// again. The scene is marked before recording, so a nested call returns at once.
void LevelTaskManager::RecordScoreOnce() {
  if (paidScene == scene().serial()) return;
  paidScene = scene().serial();
  RecordScore();
}

// True for the first caller in a scene, which then owns the way out, and false for later ones.
// Without an active scene there is nothing to guard, so it allows the call.
bool LevelTaskManager::BeginLeaving() {
  engine::Scene* active = engine::SceneManager::activeScene();
  if (!active) return true;
  if (active->serial() == leavingScene) return false;
  leavingScene = active->serial();
  return true;
}

bool LevelTaskManager::IsEnding() { return IsActive(leavingScene) || IsFinished(); }

bool LevelTaskManager::IsFinished() { return IsActive(finishedScene); }

// Still works after a finish, since FinishLevel sets finishedScene but not leavingScene. The run
// then is neither reported nor paid a second time.
void LevelTaskManager::RestartLevel() {
  if (!BeginLeaving()) return;
  auto& store = SettingsStore::Current();
  // A finished level's run was reported by its finish.
  if (!IsFinished())
    Analitics::OnGameFinished(false, static_cast<float>(ScoreCounter::Score()),
                              store.GetInt(SaveKeys::kLoadedLevel, kReportedLevelWhenUnset));
  RecordScoreOnce();
  // Puts time back to normal speed before the fade and the timed reload begin.
  engine::Time::SetTimeScale(1);
  ResetFloorSaves();
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
  StartRoutine(LoadScene(scene().name()));
}

void LevelTaskManager::FinishLevel() {
  // The kill event fires again on later kills; a way out under way wins.
  if (IsEnding()) return;
  // Set before anything else, so that a repeated kill event meets the guard above.
  finishedScene = scene().serial();
  auto& store = SettingsStore::Current();
  Analitics::OnGameFinished(true, static_cast<float>(ScoreCounter::Score()),
                            store.GetInt(SaveKeys::kLoadedLevel, kReportedLevelWhenUnset));
  // Score, pay, record and unlock are saved together or not at all.
  store.Transaction([this, &store] {
    RecordScoreOnce();
    // The level after the loaded one is unlocked, up to 7, and never lowers progress. Loaded 3
    // with 2 stored gives 4; replaying level 1 with 4 stored gives 2 and changes nothing. With no
    // loaded level, -1 + 1 is 0, which is not above the default 0.
    int next = engine::SaturatingAdd(store.GetInt(SaveKeys::kLoadedLevel, kFinishedLevelWhenUnset), 1);
    if (next <= 7 && next > store.GetInt(SaveKeys::kCurrentLevel, 0)) store.SetInt(SaveKeys::kCurrentLevel, next);
  });
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
  StartRoutine(FinishGame());
  // Clears the checkpoint while FinishGame may still be waiting; that routine reads ScoreCounter
  // and oldMoneyCount, which are not assigned here.
  ResetFloorSaves();
}

engine::Routine LevelTaskManager::FinishGame() {
  if (engine::Text* t = descriptionText.Get()) t->SetText(levelEndDescription);
  // Shows what was really credited: 500 before and 686 now reads 186. It relies on RecordScore
  // having set oldMoneyCount in this manager.
  if (engine::Text* t = paycheckText.Get())
    t->SetText("Playcheck: " + std::to_string(SavesManager::Money() - oldMoneyCount));
  if (engine::Text* t = scoreText.Get()) t->SetText("Score: " + std::to_string(ScoreCounter::Score()));
  co_await engine::WaitSeconds(2);
  if (engine::GameObject* menu = finishMenu.Get()) menu->SetActive(true);
}

void LevelTaskManager::LoadMainMenu() { engine::SceneManager::LoadScene("MainMenu"); }

// Takes the name by value, so the coroutine owns it during the wait; a reference could dangle by
// the time it resumes.
engine::Routine LevelTaskManager::LoadScene(std::string name) {
  co_await engine::WaitSeconds(2);
  engine::SceneManager::LoadScene(name);
}

// A restart, exit or finish has paid already; a checkpoint reload pays nothing.
void LevelTaskManager::OnQuit() { RecordScoreOnce(); }

namespace {
// Scene events and LevelCheck's finish test use these names as text, so a renamed operation must
// be renamed there as well.
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<LevelTaskManager>("LevelTaskManager", [](engine::Operations<LevelTaskManager>& ops) {
    ops("AddKillScore", &LevelTaskManager::AddKillScore);
    ops("AddTaskScore", &LevelTaskManager::AddTaskScore);
    ops("MoveNextLevel", &LevelTaskManager::MoveNextLevel);
    ops("RestartLevel", &LevelTaskManager::RestartLevel);
    ops("FinishLevel", &LevelTaskManager::FinishLevel);
    ops("LoadMainMenu", &LevelTaskManager::LoadMainMenu);
  });
  engine::Statics::Register("LevelTaskManager.floor", LevelTaskManager::floor);
  engine::Statics::Register("LevelTaskManager.score", LevelTaskManager::score);
  engine::Statics::Register("LevelTaskManager.bullets", LevelTaskManager::bullets);
  engine::Statics::Register("LevelTaskManager.musicTime", LevelTaskManager::musicTime);
  engine::Statics::Register("LevelTaskManager.shouldStartDialog", LevelTaskManager::shouldStartDialog);
  engine::Statics::Register("LevelTaskManager.savedWeapon", LevelTaskManager::savedWeapon);
  engine::Statics::Register("LevelTaskManager.Instance", LevelTaskManager::Instance);
});
}  // namespace

}  // namespace game
