/*
 * Turns an image into renderer calls in screen pixels. Draw settles the tint and rectangle,
 * stopping early if nothing would show, then picks one of three ways: a filled rectangle, a single
 * sprite quad, or nine clipped quads. Filling and slicing work on screen-aligned rectangles, so a
 * rotated or flipped image goes out as one quad, even when its type is Sliced.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Made on the first call and kept. White takes on the tint unchanged, which gives a plain colour
// to quads that FillRect, taking only a rectangle, cannot draw.
const Sprite& WhiteSprite() {
  static std::shared_ptr<Sprite> white = Sprite::Solid(Rgba::White());
  return *white;
}

bool Upright(const Quad& q) {
  // Whole turns count as no rotation, with a small tolerance on both sides: 720 and -359.9995
  // degrees are upright, 180 is not.
  float a = std::fmod(std::fabs(q.angle), 360.0f);
  return (a < 1e-3f || a > 360.0f - 1e-3f) && !q.flipX && !q.flipY;
}

// Borders cut to what the sprite holds: each pair at most the sprite's size.
SliceBorder Fitted(SliceBorder b, float w, float h) {
  auto fit = [](float& a, float& c, float size) {
    a = std::max(a, 0.0f), c = std::max(c, 0.0f);
    // Borders of 30 and 10 on a sprite 20 pixels wide are halved to 15 and 5, which keeps their
    // proportion.
    if (a + c > size && a + c > 0) {
      float k = size / (a + c);
      a *= k, c *= k;
    }
  };
  fit(b.left, b.right, w);
  fit(b.bottom, b.top, h);
  return b;
}

}  // namespace

void Image::OnCreate() {
  const Sprite* s = sprite.Get();
  // Only the sprite present at creation is checked; one set later is fitted without a report.
  if (imageType != ImageType::Sliced || !s) return;
  if (border.left < 0 || border.right < 0 || border.top < 0 || border.bottom < 0 ||
      border.left + border.right > static_cast<float>(s->width()) ||
      border.top + border.bottom > static_cast<float>(s->height()))
    Scene::ReportError("Image on '" + gameObject().name() + "': the slice border does not fit the sprite '" +
                       sprite.path() + "' (" + std::to_string(s->width()) + "×" + std::to_string(s->height()) +
                       " pixels)");
}

void Image::Draw(Renderer& renderer, const UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  Rgba tint = DrawColor();
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  UiRect local = rt->rect();
  if (local.width <= 0 || local.height <= 0) return;

  // The state sprite also decides the aspect ratio below, and is sliced with the same border.
  const Sprite* s = stateSprite_ ? stateSprite_.Get() : sprite.Get();
  if (s && preserveAspect && s->width() > 0 && s->height() > 0) {
    // The largest rectangle of the sprite's shape that fits, centred.
    float aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
    // A square sprite in a 200×100 rectangle gives w = 100 and h = 100, moved 50 to the right.
    float w = std::min(local.width, local.height * aspect);
    float h = w / aspect;
    local = {local.x + (local.width - w) / 2, local.y + (local.height - h) / 2, w, h};
  }
  Quad quad = rt->ScreenQuad(local);
  quad.tint = tint;
  if (!s) {
    if (Upright(quad)) renderer.FillRect(quad.rect, tint);
    else renderer.DrawSprite(WhiteSprite(), quad);
    return;
  }
  // One scale, taken from x, serves both axes, so the corners are not distorted by an uneven
  // transform.
  if (imageType == ImageType::Sliced && !border.empty() && Upright(quad)) {
    DrawSliced(renderer, *s, quad, tint, std::fabs(transform().lossyScale().x));
    return;
  }
  renderer.DrawSprite(*s, quad);
}

// Nine parts: the corners keep their size, the edges stretch along one
// axis, the centre along both. Each part draws the whole sprite, scaled so
// the part's source region lands on its cell, clipped to the cell.
void Image::DrawSliced(Renderer& renderer, const Sprite& s, const Quad& whole, Rgba tint, float unitsToPixels) {
  const ScreenRect& r = whole.rect;
  float sw = static_cast<float>(s.width()), sh = static_cast<float>(s.height());
  float scale = borderScale * unitsToPixels;
  SliceBorder fitted = Fitted(border, sw, sh);
  float left = fitted.left * scale, right = fitted.right * scale;
  float top = fitted.top * scale, bottom = fitted.bottom * scale;
  // Borders wider than the rectangle shrink together.
  if (left + right > r.w && left + right > 0) {
    // Only the screen sizes shrink, not the source cuts, so corners are drawn smaller rather than
    // cropped. Borders of 30 and 30 in a width of 40 become 20 each.
    float k = r.w / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > r.h && top + bottom > 0) {
    float k = r.h / (top + bottom);
    top *= k, bottom *= k;
  }
  const float srcX[4] = {0, fitted.left, sw - fitted.right, sw};
  const float srcY[4] = {0, fitted.top, sh - fitted.bottom, sh};
  // Neighbouring cells share the same rounded edge, so neither a gap nor an overlap appears
  // between them.
  const float dstX[4] = {std::round(r.x), std::round(r.x + left), std::round(r.x + r.w - right), std::round(r.x + r.w)};
  const float dstY[4] = {std::round(r.y), std::round(r.y + top), std::round(r.y + r.h - bottom), std::round(r.y + r.h)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float sx0 = srcX[col], sx1 = srcX[col + 1], sy0 = srcY[row], sy1 = srcY[row + 1];
      float dx0 = dstX[col], dx1 = dstX[col + 1], dy0 = dstY[row], dy1 = dstY[row + 1];
      // A border of zero or a squeezed-out centre leaves an empty cell; skipping it also keeps the
      // divisions below from dividing by zero.
      if (sx1 - sx0 <= 0 || sy1 - sy0 <= 0 || dx1 - dx0 <= 0 || dy1 - dy0 <= 0) continue;
      float kx = (dx1 - dx0) / (sx1 - sx0), ky = (dy1 - dy0) / (sy1 - sy0);
      Quad part;
      // With a sprite 30 wide and source 10 to 20 going to screen 110 to 190, kx is 8: the quad
      // starts at 30 and is 240 wide, which puts the source part exactly on its cell.
      part.rect = {dx0 - sx0 * kx, dy0 - sy0 * ky, sw * kx, sh * ky};
      part.tint = tint;
      renderer.SetClip({dx0, dy0, dx1 - dx0, dy1 - dy0});
      renderer.DrawSprite(s, part);
    }
  }
  // The clip stays set in the renderer, so later draws would be cut to the last cell without this.
  renderer.ClearClip();
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Image>("Image");
  TypeRegistry::SetBase("Image", "Graphic");
});
}  // namespace

}  // namespace engine
