// ScreenFade: the level's full-screen fade, on a canvas above every other
// one so that it darkens the level and its interface alike. Its Animator
// plays "FadeReverse" (clear the screen) and "FadeAnimation" (darken it);
// the frames show on the cover image. Once the fade has darkened the
// screen (a way out, a floor change) the cover catches every pointer, and
// Covers() tells the game's keys and shots to wait, until it has cleared
// again. The reveal as a level starts only draws: the level is live from
// its first frame.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/KeptLookup.h"
#include "engine/render/Animator.h"
#include "engine/render/FrameTarget.h"
#include "engine/ui/Image.h"

namespace game {

class ScreenFade : public engine::Component, public engine::FrameTarget {
 public:
  engine::Ref<engine::Image> cover;

  static inline engine::Ref<ScreenFade> Instance;

  void Describe(engine::Fields& f) override { f("cover", cover, engine::Field::Required); }
  void OnCreate() override { Instance = this; }
  void OnLateFrame() override { UpdateCover(); }
  void ShowFrame(const engine::Asset<engine::Sprite>& frame) override;

  // Something of the fade shows: it moves, or it has darkened the screen.
  bool IsVisible() const;
  // It hid the level and has not cleared again.
  bool IsCovering() const { return darkened_ && IsVisible(); }
  // The running level's fade covers the screen now.
  static bool Covers();

 private:
  const engine::Animator* Fade() const;
  void UpdateCover();
  bool darkened_ = false;
  mutable engine::KeptLookup<engine::Ref<engine::Animator>> fade_;
};

}  // namespace game
