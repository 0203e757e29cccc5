// Text: a label in the element's rectangle — the bundled DejaVu Sans
// unless `font` names another ("fonts/X.ttf"), `fontSize` in canvas
// units, `color`, placed by `alignment` and wrapped at the rectangle's
// width when `wrap` is on (newlines always break). The raster is cached
// and made again only when the text, font or size changes; colour and
// alpha (fades) cost nothing. Labels let pointers through to what lies
// below them unless `raycastTarget` is set.
#pragma once

#include <span>
#include <string>

#include "engine/content/Fields.h"
#include "engine/render/TextImage.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline std::span<const char* const> EnumNames(TextAnchor) {
  static const char* const names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  return names;
}

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // asset path; empty: DejaVu Sans
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;

  Text() { raycastTarget = false; }

  void Describe(Fields& f) override {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize, Range{1, 512});
    f("color", color);
    f("alignment", alignment);
    f("wrap", wrap);
    f("raycastTarget", raycastTarget);
  }

  void SetText(const std::string& t) { text = t; }
  void Draw(Renderer& renderer, const UiDrawContext& context) override;
  // The cached raster (tests check it is not remade needlessly).
  TextImage& image() { return image_; }

 private:
  TextImage image_;
};

}  // namespace engine
