/*
 * Converts between world units (y up) and screen pixels (y down), and turns sprites and text into
 * screen quads for the renderer. The constructor fixes rotation, scale and screen centre; the
 * visibility tests and both draw methods build on ToScreen, which ToWorld inverts.
 */
#include "engine/render/WorldView.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextImage.h"

namespace engine {

// A height of 720 with halfHeight 5 gives 72 pixels per unit; a zero or negative halfHeight falls
// back to 1 instead of dividing by zero.
WorldView::WorldView(Vec2 position, float roll, float halfHeight, int width, int height, Renderer* renderer)
    : position_(position),
      roll_(roll),
      cos_(std::cos(-roll * kDeg2Rad)),
      sin_(std::sin(-roll * kDeg2Rad)),
      scale_(halfHeight > 1e-6f ? static_cast<float>(height) / (2 * halfHeight) : 1.0f),
      half_(static_cast<float>(width) / 2, static_cast<float>(height) / 2),
      renderer_(renderer) {}

Vec2 WorldView::ToScreen(Vec2 world) const {
  Vec2 d = world - position_;
  Vec2 local{d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_};
  return {half_.x + local.x * scale_, half_.y - local.y * scale_};
}

Vec2 WorldView::ToWorld(Vec2 screen) const {
  Vec2 local{(screen.x - half_.x) / scale_, (half_.y - screen.y) / scale_};
  // Rotate back by +roll (the transpose of the −roll rotation).
  return position_ + Vec2{local.x * cos_ + local.y * sin_, -local.x * sin_ + local.y * cos_};
}

// Tests the circle's bounding square, so one just off a corner can still count as visible.
bool WorldView::Visible(Vec2 centre, float radius) const {
  Vec2 s = ToScreen(centre);
  float r = radius * scale_;
  return s.x + r >= 0 && s.y + r >= 0 && s.x - r <= 2 * half_.x && s.y - r <= 2 * half_.y;
}

bool WorldView::Contains(Vec2 centre, float radius) const {
  Vec2 s = ToScreen(centre);
  float r = radius * scale_;
  return s.x - r >= 0 && s.y - r >= 0 && s.x + r <= 2 * half_.x && s.y + r <= 2 * half_.y;
}

void WorldView::DrawSprite(const Sprite& sprite, Vec2 position, float angle, Vec2 scale, Rgba tint) const {
  if (!renderer_) return;
  Vec2 size{sprite.worldSize().x * std::fabs(scale.x) * scale_, sprite.worldSize().y * std::fabs(scale.y) * scale_};
  Quad q;
  q.flipX = scale.x < 0;
  q.flipY = scale.y < 0;
  // The sprite's pivot counts from its bottom-left, y up; the quad's from the top-left, y down.
  Vec2 pivot = sprite.pivot();
  // Mirroring happens inside the rect, so the pivot moves with it: x 0.25 becomes 0.75 under
  // flipX. Under flipY the mirroring and the change of y direction cancel out, leaving pivot.y as
  // it is.
  q.pivot = {q.flipX ? 1 - pivot.x : pivot.x, q.flipY ? pivot.y : 1 - pivot.y};
  Vec2 at = ToScreen(position);
  q.rect = {at.x - q.pivot.x * size.x, at.y - q.pivot.y * size.y, size.x, size.y};
  // A sprite turned as far as the camera is rolled appears upright.
  q.angle = angle - roll_;
  q.tint = tint;
  renderer_->DrawSprite(sprite, q);
}

void WorldView::DrawText(TextImage& text, Vec2 anchor, Vec2 pivot, float angle, Vec2 unitsPerPixel, Rgba tint) const {
  if (!renderer_) return;
  Vec2 raster = text.size();
  if (raster.x <= 0) return;
  Vec2 size{raster.x * std::fabs(unitsPerPixel.x) * scale_, raster.y * std::fabs(unitsPerPixel.y) * scale_};
  // Generous bound: the anchor may sit anywhere on the raster.
  if (!Visible(anchor, size.Length() / scale_)) return;
  Quad q;
  // Already counted from the top-left, so unlike in DrawSprite it needs no conversion, and the
  // flips below leave it alone.
  q.pivot = pivot;
  Vec2 at = ToScreen(anchor);
  q.rect = {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
  q.angle = angle - roll_;
  q.tint = tint;
  q.flipX = unitsPerPixel.x < 0;
  q.flipY = unitsPerPixel.y < 0;
  renderer_->DrawText(text, q);
}

}  // namespace engine
