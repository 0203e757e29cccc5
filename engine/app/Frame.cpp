#include "engine/app/Frame.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void Frame::Run(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);

  // 1. Input: queued device and injected events take effect.
  Input::BeginFrame();
  Scene* scene = SceneManager::activeScene();
  if (scene) {
    // 2. Start hooks of components that have not had one.
    scene->RunStarts();

    // 3. Fixed physics steps for the scaled time that passed.
    const double step = Time::fixedDeltaTime();
    accumulator_ += Time::deltaTime();
    while (accumulator_ >= step - 1e-9) {
      accumulator_ -= step;
      scene->RunStarts();
      scene->RunPhysicsStep();
    }

    // 4. Frame hooks.
    scene->RunFrameHooks();
    // 5. Routines whose waits are over.
    scene->ResumeRoutines();
    // 6. Tweens.
    scene->AdvanceTweens();
    // 7. Late-frame hooks.
    scene->RunLateFrameHooks();
    // 8. Destruction requested during the frame.
    scene->Sweep();
  }
  // 8. Scene changes.
  std::vector<std::string> errors;
  if (!SceneManager::ApplyPendingLoad(errors)) loadErrors_ = errors;
  // 9. Rendering is the presenter's, after this returns.
}

}  // namespace engine
