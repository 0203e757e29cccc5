/*
 * Tracks a centred level and a centred chapter by index, and slides tiles along x and panels along
 * y to match. OnCreate publishes a copy of the levels, OnStart lays everything out around the
 * stored progress, and the button methods then change an index and move what it concerns. They all
 * return early while the static isCoolDown is set. StartLevel compares the level with the stored
 * progress, fades out and loads the scene after a delay.
 */
#include "game/UI/MainMenu/LevelSelector.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/content/Statics.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/SaveKeys.h"

namespace game {

using engine::SettingsStore;

namespace {
constexpr float kCoolDown = 0.5f;
constexpr float kMoveTime = 1;
constexpr float kLoadDelay = 2;

int StoredCurrentLevel() { return SettingsStore::Current().GetInt(SaveKeys::kCurrentLevel, 0); }
}  // namespace

void LevelSelector::Describe(engine::Fields& f) {
  f("levels", levels, engine::Field::NonEmpty);
  f("chapters", chapters, engine::Field::NonEmpty);
  f("highScoreText", highScoreText);
  f("falseSound", falseSound);
  f("okSound", okSound);
  f("leftPosition", leftPosition);
  f("rightPosition", rightPosition);
  f("centralPosition", centralPosition);
  f("upperPosition", upperPosition);
  f("lowerPosition", lowerPosition);
  f("centralChapterPosition", centralChapterPosition);
  f("fadeObject", fadeObject);
  f("fadeAnimator", fadeAnimator);
  f("currentIndex", currentIndex);
  f("currentChapterIndex", currentChapterIndex);
  f("currentChapterLevel", currentChapterLevel);
  f("currentLevel", currentLevel);
}

void LevelSelector::CheckContent(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    const std::string name = "level " + std::to_string(i);
    // OnStart uses the stored level number as an index into levels, and MainMenuLevel does the
    // same with Levels, so a list out of order would give them the wrong entry.
    if (level.levelNumber != static_cast<int>(i))
      problems.push_back(name + " has levelNumber " + std::to_string(level.levelNumber) +
                         ": levels must be listed by number, entry n holding level n");
    if (level.chapter < 0 || level.chapter >= static_cast<int>(chapters.size()))
      problems.push_back(name + " is in chapter " + std::to_string(level.chapter) + " but there are " +
                         std::to_string(chapters.size()) + " chapter panels");
    // Chapters 0, 0, 1 pass, while 0, 1, 0 is reported. ChangeLevel looks only at the direct
    // neighbour, so it could not page to a level split off from its chapter.
    if (i > 0 && level.chapter < levels[i - 1].chapter)
      problems.push_back(name + " goes back to chapter " + std::to_string(level.chapter) +
                         ": a chapter's levels must be consecutive");
    if (!level.IsPlayable() && !level.planned)
      problems.push_back(name + ": scene '" + level.sceneName +
                         "' is not in scenes/scenes.json, so the level can never be played");
    if (!level.levelTransform) problems.push_back(name + " has no tile (levelTransform)");
  }
}

int LevelSelector::UnlockedLevelClamped() {
  // The inner max keeps the upper bound at 0 for an empty list, as clamp needs a lower bound no
  // greater than the upper one. With 5 levels, a stored 9 becomes 4.
  const int last = std::max(0, static_cast<int>(Levels.size()) - 1);
  return std::clamp(StoredCurrentLevel(), 0, last);
}

// Filled here and not in OnStart, because MainMenuLevel reads Levels in its own OnStart and keeps
// its lock when the list is empty.
void LevelSelector::OnCreate() { Levels = levels; }

void LevelSelector::OnStart() {
  // A level starts from its first floor with nothing carried over.
  LevelTaskManager::ResetFloorSaves();
  // The flag is static and StartLevel leaves it true, so without this reset the buttons would stay
  // blocked when the menu comes back.
  isCoolDown = false;
  if (levels.empty()) return;
  currentLevel = UnlockedLevelClamped();
  currentChapterLevel = levels[static_cast<size_t>(currentLevel)].chapter;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int number = levels[i].levelNumber;
    // A duration of 0 places the tile at once. With currentLevel 2, tiles 0 and 1 go left, tile 2
    // to the centre and the later ones right.
    MoveTile(static_cast<int>(i),
             number < currentLevel   ? leftPosition
             : number > currentLevel ? rightPosition
                                     : centralPosition,
             0);
    if (number == currentLevel) currentIndex = static_cast<int>(i);
  }
  for (size_t i = 0; i < chapters.size(); ++i) {
    const int chapter = static_cast<int>(i);
    MoveChapter(chapter,
                chapter < currentChapterLevel   ? upperPosition
                : chapter > currentChapterLevel ? lowerPosition
                                                : centralChapterPosition,
                0);
    if (chapter == currentChapterLevel) currentChapterIndex = chapter;
  }
  // A step of 0 moves no tile; the call shows the title and starts the first cooldown.
  ChangeLevel(0);
}

engine::Routine LevelSelector::CoolDown() {
  isCoolDown = true;
  co_await engine::WaitSeconds(kCoolDown);
  isCoolDown = false;
}

void LevelSelector::ChangeLevel(int i) {
  if (isCoolDown) return;
  // The cooldown starts even when no move follows, as at the end of a chapter.
  StartRoutine(CoolDown());
  if (!HasLevel(currentIndex)) return;
  const int last = static_cast<int>(levels.size()) - 1;
  // The bound is tested before the neighbour is read, and the neighbour must belong to the shown
  // chapter, so paging stops at the chapter's edge.
  if (i == -1 && currentIndex > 0 && levels[static_cast<size_t>(currentIndex - 1)].chapter == currentChapterIndex) {
    // The centred tile leaves to the right while currentIndex still names it; only then does the
    // index step back and the previous tile come in.
    MoveTile(currentIndex, rightPosition, kMoveTime);
    currentIndex -= 1;
    MoveTile(currentIndex, centralPosition, kMoveTime);
  }
  if (i == 1 && currentIndex < last && levels[static_cast<size_t>(currentIndex + 1)].chapter == currentChapterIndex) {
    MoveTile(currentIndex, leftPosition, kMoveTime);
    currentIndex += 1;
    MoveTile(currentIndex, centralPosition, kMoveTime);
  }
  ShowTitle();
}

void LevelSelector::ChangeChapter(int i) {
  if (isCoolDown) return;
  StartRoutine(CoolDown());
  if (i == -1) {
    // Chapters do not wrap around: a step up from the first one ends here, before any panel moves.
    if (currentChapterIndex < 1) return;
    MoveChapter(currentChapterIndex, lowerPosition, kMoveTime);
  } else if (i == 1) {
    if (currentChapterIndex >= static_cast<int>(chapters.size()) - 1) return;
    MoveChapter(currentChapterIndex, upperPosition, kMoveTime);
  } else {
    // Other steps are refused, since i is added to the chapter index below.
    return;
  }
  currentChapterIndex += i;
  // SetupChapter reads currentChapterIndex, so it has to run after the step above.
  SetupChapter();
  MoveChapter(currentChapterIndex, centralChapterPosition, kMoveTime);
}

// Centres the first level of the chapter and puts the rest on the right, where ChangeLevel(1)
// fetches them from. A chapter is therefore entered at its first level from either side. One
// without levels leaves currentIndex and the title as they were.
void LevelSelector::SetupChapter() {
  bool first = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].chapter != currentChapterIndex) continue;
    if (first) {
      currentIndex = static_cast<int>(i);
      ShowTitle();
      MoveTile(currentIndex, centralPosition, 0);
      first = false;
    } else {
      MoveTile(static_cast<int>(i), rightPosition, 0);
    }
  }
}

void LevelSelector::StartLevel() {
  if (isCoolDown || !HasLevel(currentIndex)) return;
  const Level& level = levels[static_cast<size_t>(currentIndex)];
  const int n = level.levelNumber;
  // A level whose scene is not in the build could never load: it stays locked.
  if (StoredCurrentLevel() < n || !level.IsPlayable()) {
    if (engine::AudioSource* sound = falseSound.Get()) sound->Play();
    return;
  }
  // Stored before the scene changes; SavesManager::OnCreate sets it back to -1 when the main menu
  // comes up.
  SettingsStore::Current().SetInt(SaveKeys::kLoadedLevel, n);
  if (engine::GameObject* fade = fadeObject.Get()) fade->SetActive(true);
  if (engine::AudioSource* sound = okSound.Get()) sound->Play();
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
  StartRoutine(SceneLoadCooldown(level.sceneName));
  // No CoolDown routine runs here to clear the flag, so further presses are ignored during the
  // fade and the wait for the scene.
  isCoolDown = true;
}

// The name is taken by value, so the coroutine holds its own copy across the wait and does not
// depend on the levels list.
engine::Routine LevelSelector::SceneLoadCooldown(std::string scene) {
  co_await engine::WaitSeconds(kLoadDelay);
  engine::SceneManager::LoadSceneAsync(scene);
}

bool LevelSelector::HasLevel(int index) const { return index >= 0 && index < static_cast<int>(levels.size()); }

void LevelSelector::ShowTitle() {
  if (!HasLevel(currentIndex)) return;
  const std::string& name = levels[static_cast<size_t>(currentIndex)].sceneName;
  // The score is looked up by scene name, and a level with no stored score shows 0.
  const int score = SettingsStore::Current().GetInt(SaveKeys::Score(name), 0);
  if (engine::Text* text = highScoreText.Get()) text->SetText(name + "\nHigh score " + std::to_string(score));
}

// Tiles and panels move along one axis only. A new move replaces one still
// running, so quick presses never leave two tweens pulling at one tile.
void LevelSelector::MoveTile(int index, const engine::Ref<engine::Transform>& marker, float duration) {
  if (!HasLevel(index)) return;
  engine::Transform* tile = levels[static_cast<size_t>(index)].levelTransform.Get();
  engine::Transform* to = marker.Get();
  if (!tile || !to) return;
  engine::Tweens::Kill(*tile);
  const float x = to->position().x;
  // Setting the position directly is how OnStart and SetupChapter lay tiles out without a visible
  // slide; y and z stay the tile's own.
  if (duration <= 0) tile->SetPosition({x, tile->position().y, tile->position().z});
  else engine::Tweens::MoveX(*tile, x, duration).SetEase(engine::Ease::InOutSine);
}

// Does for panels along y what MoveTile does for tiles along x. With a bad index or a missing
// panel or marker it returns before the Kill, so a move already running goes on.
void LevelSelector::MoveChapter(int index, const engine::Ref<engine::Transform>& marker, float duration) {
  if (index < 0 || index >= static_cast<int>(chapters.size())) return;
  engine::Transform* panel = chapters[static_cast<size_t>(index)].Get();
  engine::Transform* to = marker.Get();
  if (!panel || !to) return;
  engine::Tweens::Kill(*panel);
  const float y = to->position().y;
  if (duration <= 0) panel->SetPosition({panel->position().x, y, panel->position().z});
  else engine::Tweens::MoveY(*panel, y, duration).SetEase(engine::Ease::InOutSine);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<LevelSelector>("LevelSelector", [](engine::Operations<LevelSelector>& ops) {
    ops("ChangeLevel", &LevelSelector::ChangeLevel);
    ops("ChangeChapter", &LevelSelector::ChangeChapter);
    ops("StartLevel", &LevelSelector::StartLevel);
  });
  engine::Statics::Register("LevelSelector.Levels", LevelSelector::Levels);
  engine::Statics::Register("LevelSelector.isCoolDown", LevelSelector::isCoolDown);
});
}  // namespace

}  // namespace game
