// Image: a sprite (or a plain colour when it has none) stretched over the
// element's rectangle and tinted by `color`. `Sliced` draws the sprite in
// nine parts so its borders keep their size (panels and buttons of any
// size); `preserveAspect` fits the sprite inside the rectangle instead.
// An Animator on the same object plays its frames into `sprite`.
#pragma once

#include <span>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced };
inline std::span<const char* const> EnumNames(ImageType) {
  static const char* const names[] = {"Simple", "Sliced"};
  return names;
}

// The borders of a sliced sprite, in the sprite's pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  void Describe(Fields& f) {
    f("left", left, Range{0, 1e4});
    f("bottom", bottom, Range{0, 1e4});
    f("right", right, Range{0, 1e4});
    f("top", top, Range{0, 1e4});
  }
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Image : public Graphic, public FrameTarget {
 public:
  Asset<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  SliceBorder border;
  float borderScale = 1;  // canvas units per sprite pixel of the border
  bool preserveAspect = false;

  void Describe(Fields& f) override {
    f("sprite", sprite);
    f("color", color);
    f("raycastTarget", raycastTarget);
    f("imageType", imageType);
    f("border", border);
    f("borderScale", borderScale, Range{0, 1e3});
    f("preserveAspect", preserveAspect);
  }

  // Reports slice borders that do not fit the sprite (they are cut to fit when drawn).
  void OnCreate() override;
  void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
  void ShowFrame(const Asset<Sprite>& frame) override { sprite = frame; }
  // Shown instead of `sprite` while set (a Selectable's pressed sprite).
  void SetStateSprite(Asset<Sprite> s) { stateSprite_ = std::move(s); }
  const Asset<Sprite>& stateSprite() const { return stateSprite_; }
  void Draw(Renderer& renderer, const UiDrawContext& context) override;

 private:
  void DrawSliced(Renderer& renderer, const Sprite& s, const Quad& whole, Rgba tint, float unitsToPixels);
  Asset<Sprite> stateSprite_;
};

}  // namespace engine
