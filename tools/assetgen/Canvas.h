#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Rgba.h"
#include "Shape.h"

namespace assetgen {

// An RGBA raster that shapes are painted onto with anti-aliased edges
// (coverage from a fixed 4x4 supersampling grid, so results are exact and
// repeatable). Shapes are given in local coordinates; a transform stack maps
// them onto the canvas, which lets a sprite be drawn in its own frame and
// rotated about a joint.
class Canvas {
 public:
  using Paint = std::function<Rgba(Point local)>;

  Canvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }

  void fill(const Shape& shape, Rgba colour);
  void fill(const Shape& shape, const Paint& paint);
  // Band of `width` just inside the shape's edge.
  void stroke(const Shape& shape, Rgba colour, float width);
  // Fill, then stroke the edge: the usual look of a sprite part.
  void fillOutlined(const Shape& shape, Rgba colour, Rgba outline, float width);
  void fillOutlined(const Shape& shape, const Paint& paint, Rgba outline, float width);

  void save();
  void restore();
  void translate(float x, float y);
  void rotate(float degrees);
  void scale(float sx, float sy);

  // Multiplies every pixel's alpha, for translucent variants.
  void multiplyAlpha(float factor);

  // Straight-alpha RGBA bytes, row by row from the top.
  std::vector<std::uint8_t> rgba8() const;

 private:
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& local) const;
    Affine inverse() const;
  };
  struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
  };

  void paint(const Shape& shape, float bandWidth, float margin, const Paint& paint);
  void blend(int x, int y, Rgba colour, float coverage);

  int w_, h_;
  std::vector<Premul> px_;
  Affine current_;
  std::vector<Affine> stack_;
};

}  // namespace assetgen
