/*
 * Draws a label by rasterising it at the canvas's scale, then placing the result in the element's
 * rectangle in canvas units. ScreenQuad() applies the element's scale and rotation afterwards.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Draw(Renderer& renderer, const UiDrawContext& context) {
  if (text.empty() || fontSize <= 0) return;
  Rgba tint = DrawColor();
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  RectTransform* rt = rectTransform();
  UiRect local = rt->rect();

  // Rasterised at the canvas's scale, so the element's own scale (a pop-up
  // tween) stretches the cached raster instead of making new ones.
  float rasterScale = context.canvasScale > 0 ? context.canvasScale : 1;
  // Relies on TextAnchor listing three rows of three: LowerCenter is 7, so column 1 and row 2.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  TextStyle style;
  style.font = font;
  // Font size 32 at scale 1.5 is rasterised at 48 pixels; a tiny scale still yields at least 1.
  style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * rasterScale)));
  int wrapPixels = static_cast<int>(std::lround(local.width * rasterScale));
  style.wrapWidth = wrap && wrapPixels > 0 ? wrapPixels : 0;  // a rect without width does not wrap
  style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  image_.Set(text, style);
  // Back to canvas units, as the quad is scaled up again on its way to the screen: 300 pixels at
  // scale 1.5 measure 200.
  Vec2 size = image_.size() / rasterScale;
  if (size.x <= 0 || size.y <= 0) return;

  float x = column == 0 ? local.x : column == 1 ? local.x + (local.width - size.x) / 2 : local.x + local.width - size.x;
  // y points up, so the upper row hangs from the top edge: text 40 high in a rectangle from -50 to
  // 50 starts at 10.
  float y = row == 0 ? local.y + local.height - size.y : row == 1 ? local.y + (local.height - size.y) / 2 : local.y;
  Quad quad = rt->ScreenQuad({x, y, size.x, size.y});
  quad.tint = tint;
  renderer.DrawText(image_, quad);
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<Text>("Text", [](Operations<Text>& ops) { ops("SetText", &Text::SetText); });
  TypeRegistry::SetBase("Text", "Graphic");
});
}  // namespace

}  // namespace engine
