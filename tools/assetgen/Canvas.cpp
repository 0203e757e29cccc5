/*
 * Rasterises shapes described by a signed distance, zero or negative inside, into a buffer of
 * premultiplied colour. Fills and strokes all go through one painting routine, which maps pixels
 * back into the shape's own coordinates and blends by coverage. The current transform applies to
 * what is drawn after it is set. Export turns the buffer into plain 8-bit RGBA.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Samples along each side of a pixel, so coverage comes in steps of 1/16.
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The result applies l first and this transform second. After translate(10, 0) and scale(2, 2),
// the point (1, 1) goes to (2, 2) and then to (12, 2).
Canvas::Affine Canvas::Affine::then(const Affine& l) const {
  return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
          b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Canvas::Affine Canvas::Affine::inverse() const {
  // The transform must not flatten the plane: a scale of 0 makes the determinant 0 and leaves no
  // inverse.
  const float det = a * d - b * c;
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height)) {}

void Canvas::fill(const Shape& shape, Rgba colour) {
  // A negative band width means the whole inside is painted.
  paint(shape, -1, 0, [colour](Point) { return colour; });
}

void Canvas::fill(const Shape& shape, const Paint& p) { paint(shape, -1, 0, p); }

void Canvas::stroke(const Shape& shape, Rgba colour, float width) {
  paint(shape, width, 0, [colour](Point) { return colour; });
}

void Canvas::fillOutlined(const Shape& shape, Rgba colour, Rgba outline, float width) {
  fill(shape, colour);
  // The stroke lies inside the edge, so an outline does not enlarge the shape. It comes second to
  // cover the rim of the fill.
  stroke(shape, outline, width);
}

void Canvas::fillOutlined(const Shape& shape, const Paint& p, Rgba outline, float width) {
  fill(shape, p);
  stroke(shape, outline, width);
}

void Canvas::save() { stack_.push_back(current_); }

void Canvas::restore() {
  if (stack_.empty()) return;
  current_ = stack_.back();
  stack_.pop_back();
}

void Canvas::translate(float x, float y) { current_ = current_.then({1, 0, 0, 1, x, y}); }

void Canvas::rotate(float degrees) {
  const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
  current_ = current_.then({cs, sn, -sn, cs, 0, 0});
}

void Canvas::scale(float sx, float sy) { current_ = current_.then({sx, 0, 0, sy, 0, 0}); }

void Canvas::multiplyAlpha(float factor) {
  for (Premul& p : px_) {
    // Colour is stored multiplied by alpha, so all four values must shrink together to keep the
    // hue.
    p.r *= factor;
    p.g *= factor;
    p.b *= factor;
    p.a *= factor;
  }
}

void Canvas::paint(const Shape& shape, float bandWidth, float margin, const Paint& colourAt) {
  const Box lb = shape.bounds();
  const Point corners[4] = {{lb.minX - margin, lb.minY - margin},
                            {lb.maxX + margin, lb.minY - margin},
                            {lb.minX - margin, lb.maxY + margin},
                            {lb.maxX + margin, lb.maxY + margin}};
  // Under rotation any corner can become the outermost, so all four are transformed to find the
  // pixel box.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Point& c : corners) {
    const Point p = current_.apply(c);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // Clamping keeps blend inside the buffer. A shape wholly off the canvas gives an empty range,
  // and nothing is painted.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxX)) + 1);
  const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)) + 1);
  const Affine inv = current_.inverse();

  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point s{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
          const float d = shape.distance(inv.apply(s));
          // Distance is in the shape's own units, so a stroke's width scales with the transform: 6
          // units at a scale of 0.0625 cover 0.375 pixels.
          if (bandWidth < 0 ? d <= 0 : (d <= 0 && d >= -bandWidth)) ++hits;
        }
      }
      if (hits == 0) continue;
      // The colour is taken once per pixel, in the shape's coordinates, so a gradient moves with
      // the shape. With 8 of 16 samples inside, it is blended at half strength.
      const Point centre = inv.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      blend(x, y, colourAt(centre), static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
  Premul& d = px_[static_cast<std::size_t>(y * w_ + x)];
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  // The incoming colour is not premultiplied, the stored one is. White at alpha 0.5 over a clear
  // pixel stores 0.5 in all four values.
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

std::vector<std::uint8_t> Canvas::rgba8() const {
  std::vector<std::uint8_t> out;
  out.reserve(px_.size() * 4);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Premul& p : px_) {
    // The test also keeps the divisions below from dividing by zero. They undo the
    // premultiplication: a stored 0.5 at alpha 0.5 becomes 1, or 255.
    if (byte(p.a) == 0) {
      // Fully transparent pixels carry no colour so the bytes stay stable.
      out.insert(out.end(), {0, 0, 0, 0});
      continue;
    }
    out.push_back(byte(p.r / p.a));
    out.push_back(byte(p.g / p.a));
    out.push_back(byte(p.b / p.a));
    out.push_back(byte(p.a));
  }
  return out;
}

}  // namespace assetgen
