// Sprite: an image, or a rectangle of an atlas image, with the point it is
// placed by (pivot) and its pixels per world unit. Content names it as an
// asset:
//   "@sprites/player/idle_0.png"        the whole image, pivot at its centre, 32 px per unit
//   "@sprites/ui/icons.sprite.json"     { "image": "@sprites/ui/icons.png", "rect": [x, y, w, h],
//                                         "pivot": [0.5, 0.5], "pixelsPerUnit": 32 }  (all but image optional)
// The pixels are loaded without a renderer (headless runs and tests load
// scenes); textures are made the first time a renderer draws the sprite.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 32;

  // The pixels of one image file, shared by every sprite cut from it.
  struct Image;

  Sprite(std::shared_ptr<Image> image, int x, int y, int w, int h);
  ~Sprite();

  // Asset loader (content files): a .png / .jpg image or a .json region description.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& fullPath, std::string& error);
  // A sprite of one colour (tests, UI fills, the default particle).
  static std::shared_ptr<Sprite> Solid(Rgba color, int width = 4, int height = 4);
  // A sprite from 8-bit RGBA pixels, row by row from the top; nullptr when the size does not match.
  static std::shared_ptr<Sprite> FromPixels(int width, int height, const std::vector<uint8_t>& rgba);

  // Size of the region in pixels.
  int width() const { return w_; }
  int height() const { return h_; }
  // Placement point as a fraction of the region, from its bottom-left corner (y up).
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit; }
  // Size in world units.
  Vec2 worldSize() const { return {static_cast<float>(w_) / pixelsPerUnit_, static_cast<float>(h_) / pixelsPerUnit_}; }

  // The region's place in its image (pixels, origin top-left).
  int regionX() const { return x_; }
  int regionY() const { return y_; }
  Image& image() const { return *image_; }

 private:
  std::shared_ptr<Image> image_;
  int x_, y_, w_, h_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace engine
