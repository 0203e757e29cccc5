// TextMesh: text placed in the world (floating score labels), moving,
// turning and scaling with its object. Rasterised at `fontSize` pixels and
// shown `fontSize / pixelsPerUnit` world units tall per line; the raster
// is cached until the text, size or font changes (colour is a tint).
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextImage.h"

namespace engine {

class TextMesh : public Renderable {
 public:
  std::string text;
  int fontSize = 32;
  float pixelsPerUnit = 32;
  Rgba color = Rgba::White();
  // Which side of the text sits on the object's position (vertically it is always the middle).
  TextAlign alignment = TextAlign::Center;
  std::string font;  // asset path "fonts/X.ttf"; empty: DejaVu Sans

  void Describe(Fields& f) override {
    f("text", text);
    f("fontSize", fontSize, Range{1, 512});
    f("pixelsPerUnit", pixelsPerUnit, Range{1e-2, 1e4});
    f("color", color);
    f("alignment", alignment);
    f("font", font);
    f("sortingOrder", sortingOrder);
  }

  void SetText(const std::string& t) { text = t; }
  void DrawWorld(const WorldView& view) override;
  // The cached raster (tests and benchmarks check it is not remade needlessly).
  TextImage& image() { return image_; }

 private:
  TextImage image_;
};

}  // namespace engine
