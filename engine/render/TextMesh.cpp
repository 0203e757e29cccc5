/*
 * Draws text at its object's pose: the fields become a TextStyle for the cached image, which the
 * view then places, turns and scales. SetText is registered as a named operation.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/WorldView.h"

namespace engine {

void TextMesh::DrawWorld(const WorldView& view) {
  if (text.empty() || color.a <= 0) return;
  TextStyle style;
  style.font = font;
  style.size = fontSize;
  style.align = alignment;
  image_.Set(text, style);
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  // At 32 pixels per unit and scale 2, a raster 64 pixels wide spans 4 units.
  float unit = 1.0f / (pixelsPerUnit > 0 ? pixelsPerUnit : 32.0f);
  float pivotX = alignment == TextAlign::Left ? 0.0f : (alignment == TextAlign::Right ? 1.0f : 0.5f);
  view.DrawText(image_, t.position().xy(), {pivotX, 0.5f}, t.angle(), {unit * scale.x, unit * scale.y}, color);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<TextMesh>("TextMesh", [](Operations<TextMesh>& ops) { ops("SetText", &TextMesh::SetText); });
});
}  // namespace

}  // namespace engine
