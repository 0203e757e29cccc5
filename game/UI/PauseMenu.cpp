/*
 * Stops and restarts game time together with the pause panel, and runs the ways out of a level.
 * OnFrame picks between StartPause and Unpause from the pause key and the loss of the pad. A way
 * out must first get a yes from BeginLeaving; it then reports an unfinished run, lets time run
 * again, starts the fade and loads the scene two seconds later. LoadCheckpoint carries the music
 * position over to the reload, while LeaveRecorded records the score and resets the floor saves.
 */
#include "game/UI/PauseMenu.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/FocusNavigator.h"
#include "game/Integrations/Analitics.h"
#include "game/Other/GameBindings.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/SaveKeys.h"
#include "game/Player/PlayerController.h"
#include "game/Player/ScoreCounter.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/UI/ScreenFade.h"

namespace game {

namespace {
constexpr int kReportedLevelWhenUnset = 0;  // as the level flow reports it

// A finished level's run was reported by its finish.
void ReportAbandoned() {
  if (LevelTaskManager::IsFinished()) return;
  Analitics::OnGameFinished(false, static_cast<float>(ScoreCounter::Score()),
                            engine::SettingsStore::Current().GetInt(SaveKeys::kLoadedLevel, kReportedLevelWhenUnset));
}
}  // namespace

void PauseMenu::StartPause() {
  // Pausing while a way out loads or on the finish menu would stall their 2 s waits.
  if (LevelTaskManager::IsEnding()) return;
  // The dead wait for their restart; there is nothing to pause.
  if (PlayerController* player = PlayerController::Instance.Get(); player && player->isDeath) return;
  engine::Time::SetTimeScale(0);
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(true);
}

// Sets the scale to 1 outright instead of restoring a value kept by StartPause, so calling it
// while the game runs leaves normal speed.
void PauseMenu::Unpause() {
  engine::Time::SetTimeScale(1);
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(false);
}

void PauseMenu::OnFrame() {
  // The pad in the player's hands went away: nobody steers, so the game waits.
  if (engine::Input::activeGamepadLostThisFrame()) {
    engine::GameObject* panel = pauseMenu.Get();
    // A panel that is already open stays as it is. The return below keeps a pause key pressed in
    // the same frame from closing the panel at once.
    if (!panel || !panel->activeSelf()) StartPause();
    return;
  }
  // The key counts in PC mode only, whereas the loss of a pad above pauses in either input mode.
  if (!SavesManager::InputForPC || !engine::Bindings::Pressed(GameBindings::kPause)) return;
  if (ScreenFade::Covers()) return;
  // The options' own back key closes them; the game stays paused.
  if (engine::FocusNavigator::TookKeyThisFrame()) return;
  // Asks for activeInHierarchy because options left switched on under a hidden pause panel are not
  // on screen. With activeSelf the key would switch those off instead of opening the pause.
  if (engine::GameObject* options = optionsPanel.Get(); options && options->activeInHierarchy()) {
    options->SetActive(false);
    return;
  }
  engine::GameObject* panel = pauseMenu.Get();
  if (panel && panel->activeSelf()) Unpause();
  else StartPause();
}

void PauseMenu::FadeOut() {
  if (engine::GameObject* panel = pauseMenu.Get()) panel->SetActive(false);
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
}

void PauseMenu::LoadCheckpoint() {
  // Comes before any side effect, so a refused call neither reports the run again nor starts a
  // second load.
  if (!LevelTaskManager::BeginLeaving()) return;
  ReportAbandoned();
  engine::Time::SetTimeScale(1);
  // The music position and the dialog flag are static members, so they outlive the scene that is
  // about to be reloaded.
  if (LevelTaskManager* level = LevelTaskManager::Instance.Get())
    if (engine::AudioSource* music = level->LevelMusic()) LevelTaskManager::musicTime = music->time();
  LevelTaskManager::shouldStartDialog = false;
  FadeOut();
  StartRoutine(LoadCooldown(engine::SceneManager::activeSceneName()));
}

void PauseMenu::LeaveRecorded(const std::string& sceneName) {
  if (!LevelTaskManager::BeginLeaving()) return;
  ReportAbandoned();
  // Must come before the routine starts: at scale 0 its two-second wait would not run out and the
  // scene would never load.
  engine::Time::SetTimeScale(1);
  if (LevelTaskManager* level = LevelTaskManager::Instance.Get()) level->RecordScoreOnce();
  LevelTaskManager::ResetFloorSaves();
  FadeOut();
  StartRoutine(LoadCooldown(sceneName));
}

void PauseMenu::RestartLevel() { LeaveRecorded(engine::SceneManager::activeSceneName()); }

void PauseMenu::ExitToMainMenu() { LeaveRecorded("MainMenu"); }

// The name is taken by value because the coroutine outlives its caller. A reference could point at
// a string that is gone by the time the wait ends.
engine::Routine PauseMenu::LoadCooldown(std::string name) {
  co_await engine::WaitSeconds(2);
  engine::SceneManager::LoadScene(name);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<PauseMenu>("PauseMenu", [](engine::Operations<PauseMenu>& ops) {
    ops("StartPause", &PauseMenu::StartPause);
    ops("Unpause", &PauseMenu::Unpause);
    ops("LoadCheckpoint", &PauseMenu::LoadCheckpoint);
    ops("RestartLevel", &PauseMenu::RestartLevel);
    ops("ExitToMainMenu", &PauseMenu::ExitToMainMenu);
  });
});
}  // namespace

}  // namespace game
