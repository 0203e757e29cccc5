/*
 * Works out from the Animator's state and one flag whether the cover draws and whether it catches
 * pointers. ShowFrame raises the flag when a frame of "FadeAnimation" arrives, and UpdateCover,
 * also run on each late frame, drops it once nothing shows.
 */
#include "game/UI/ScreenFade.h"

#include "engine/content/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void ScreenFade::ShowFrame(const engine::Asset<engine::Sprite>& frame) {
  if (engine::Image* image = cover.Get()) image->SetSprite(frame);
  const engine::Animator* fade = Fade();
  if (fade && fade->currentState() == "FadeAnimation") darkened_ = true;
  UpdateCover();
}

// The fade's Animator, asked several times a frame.
const engine::Animator* ScreenFade::Fade() const {
  return fade_.Get(scene(), gameObject(), [&] { return gameObject().GetComponent<engine::Animator>(); }).Get();
}

bool ScreenFade::IsVisible() const {
  const engine::Animator* fade = Fade();
  if (!fade || fade->currentState().empty()) return false;
  // A finished "FadeAnimation" still counts as visible, since it leaves the screen dark; only a
  // finished "FadeReverse" is clear.
  return !fade->isFinished() || fade->currentState() != "FadeReverse";
}

bool ScreenFade::Covers() {
  ScreenFade* fade = Instance.Get();
  return fade && fade->isActiveAndEnabled() && fade->IsCovering();
}

void ScreenFade::UpdateCover() {
  // Without this reset, the next reveal would count as covering and block the input.
  if (!IsVisible()) darkened_ = false;
  // A cleared fade neither draws nor catches pointers.
  if (engine::Image* image = cover.Get()) {
    image->SetEnabled(IsVisible());
    image->raycastTarget = IsCovering();
  }
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<ScreenFade>("ScreenFade");
  engine::Statics::Register("ScreenFade.Instance", ScreenFade::Instance);
});
}  // namespace

}  // namespace game
