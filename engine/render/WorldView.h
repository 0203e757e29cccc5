// WorldView: the mapping between world units and screen pixels that one
// camera gives (position, roll, orthographic half-height), and drawing in
// world space through it. Screen pixels: origin top-left, y down.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Renderer;
class Sprite;
class TextImage;

class WorldView {
 public:
  // A camera at `position` rolled by `roll` degrees, seeing `halfHeight` world units above and
  // below its centre on a screen of width × height pixels.
  WorldView(Vec2 position, float roll, float halfHeight, int width, int height, Renderer* renderer = nullptr);

  Vec2 ToScreen(Vec2 world) const;
  Vec2 ToWorld(Vec2 screen) const;
  // Screen pixels per world unit.
  float scale() const { return scale_; }
  float roll() const { return roll_; }
  // Whether a circle in the world touches the screen.
  bool Visible(Vec2 centre, float radius) const;
  // Whether a circle in the world lies wholly on the screen.
  bool Contains(Vec2 centre, float radius) const;

  // Draws with the view's renderer (none: nothing happens). The sprite's pivot lands on
  // `position`; `angle` is the world angle in degrees; a negative scale mirrors.
  void DrawSprite(const Sprite& sprite, Vec2 position, float angle, Vec2 scale, Rgba tint) const;
  // Text centred on `anchor` scaled from raster pixels by `unitsPerPixel` world units each;
  // `pivot` is the point of the raster placed on the anchor (fractions from the top-left).
  void DrawText(TextImage& text, Vec2 anchor, Vec2 pivot, float angle, Vec2 unitsPerPixel, Rgba tint) const;
  Renderer* renderer() const { return renderer_; }

 private:
  Vec2 position_;
  float roll_;
  float cos_, sin_;  // of −roll: world offsets into camera axes
  float scale_;
  Vec2 half_;  // half the screen in pixels
  Renderer* renderer_;
};

}  // namespace engine
