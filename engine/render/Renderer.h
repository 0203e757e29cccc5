// Renderer: the draw API of one render target (a window or an offscreen
// surface), in logical screen pixels: origin top-left, y down, the size of
// Screen (1280×720 unless the presenter chose another). The world pass
// (sprites, tile layers, particles, world text) and the UI overlays draw
// through it; library types stay in the .cpp files.
//
//   renderer.DrawSprite(*sprite, {.rect = {100, 50, 64, 64}, .angle = 30, .tint = {1, 0, 0, 0.5f}});
//   renderer.FillRect({0, 0, 200, 40}, {0, 0, 0, 0.6f});
//   label.Set("600", {.size = 32});            // cached: rasterised once per change
//   renderer.DrawText(label, {.rect = {x, y, label.size().x, label.size().y}, .tint = white});
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class TextImage;

// A rectangle of screen pixels, origin top-left, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool operator==(const ScreenRect&) const = default;
};

// Where and how a textured quad lands on the screen.
struct Quad {
  ScreenRect rect;            // the destination before rotation
  float angle = 0;            // degrees, counter-clockwise as seen on screen, about the pivot
  Vec2 pivot{0.5f, 0.5f};     // rotation centre as a fraction of rect, from its top-left corner
  Rgba tint = Rgba::White();  // multiplies the texture's colour and alpha
  bool flipX = false;         // mirrored left–right within rect
  bool flipY = false;         // mirrored top–bottom within rect
};

class Renderer {
 public:
  struct Impl;  // the library side; see Renderer.cpp
  explicit Renderer(std::unique_ptr<Impl> impl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Logical screen size in pixels.
  int width() const;
  int height() const;

  void Clear(Rgba color);
  // Alpha-blended solid rectangle.
  void FillRect(const ScreenRect& rect, Rgba color);
  // Alpha-blended convex polygon, its corners in order (markers, discs).
  void FillPolygon(const std::vector<Vec2>& corners, Rgba color);
  // A straight line `width` pixels wide.
  void DrawLine(Vec2 from, Vec2 to, float width, Rgba color);
  // The sprite's region (the whole image or its atlas rectangle) stretched over quad.rect.
  void DrawSprite(const Sprite& sprite, const Quad& quad);
  // Part of the sprite's region (pixels from the region's top-left) stretched over quad.rect:
  // the pieces of a 9-slice panel, a filled bar.
  void DrawSpritePart(const Sprite& sprite, const ScreenRect& part, const Quad& quad);
  // Part of the sprite's region laid over four screen points (top-left, top-right, bottom-right,
  // bottom-left of the part): pieces of one picture that share corners meet without cracks.
  // `opaque`: the part has no transparent pixel and the tint no alpha, so it is copied unblended.
  void DrawSpriteCorners(const Sprite& sprite, const ScreenRect& part, const std::array<Vec2, 4>& corners, Rgba tint,
                         bool opaque = false);
  // Cached text: drawn from its texture, rasterised again only after its text or style changed.
  // The raster is white, so quad.tint gives the text its colour and alpha.
  void DrawText(TextImage& text, const Quad& quad);

  // Restricts drawing to a rectangle until ClearClip (UI masks, scroll views).
  void SetClip(const ScreenRect& rect);
  void ClearClip();

  // Number of texture copies and fills issued since the target was last cleared (benchmarks, tests).
  long drawCalls() const;

  // The renderer that is drawing a frame right now; nullptr outside a frame.
  static Renderer* Current();

  Impl& impl() { return *impl_; }

 private:
  friend class RenderFrameScope;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
