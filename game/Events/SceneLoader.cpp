/*
 * Leaves a scene through a fade: LoadScene stops the player and starts a routine that plays the
 * fade, waits fadeSeconds and only then loads the scene.
 */
#include "game/Events/SceneLoader.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "game/Player/PlayerController.h"

namespace game {

void SceneLoader::LoadScene(const std::string& name) {
  if (loading_) return;
  loading_ = true;
  PlayerController::canMove = false;
  if (PlayerController* player = PlayerController::Instance.Get()) player->SetVelocityToZero();
  StartRoutine(FadeThenLoad(name));
}

// The name is taken by value because the routine still needs it after the wait, when the caller's
// string may be gone.
engine::Routine SceneLoader::FadeThenLoad(std::string name) {
  if (engine::Animator* fade = fadeAnimator.Get()) fade->Play("FadeAnimation");
  co_await engine::WaitSeconds(fadeSeconds);
  engine::SceneManager::LoadScene(name);
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<SceneLoader>(
      "SceneLoader", [](engine::Operations<SceneLoader>& ops) { ops("LoadScene", &SceneLoader::LoadScene); });
});
}  // namespace

}  // namespace game
