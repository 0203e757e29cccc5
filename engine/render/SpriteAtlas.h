// Private to engine/render. SpriteAtlas: GPU renderers pack small images
// into one texture as they are first drawn, so sprites of different images
// drawn one after another still share a texture and reach the driver as one
// batch (on a CPU rasteriser each separate draw costs ~11 µs). Each image
// sits inside a one-pixel border copied from its edges, so filtered samples
// at its edge read its own pixels, as they would from a texture of its own.
// The atlas starts small and doubles up to kMaxSide; an image that does not
// fit any more is drawn from its own texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace engine {

class SpriteAtlas {
 public:
  static constexpr int kFirstSide = 512;
  static constexpr int kMaxSide = 1024;
  static constexpr int kMaxImage = 128;  // larger images keep textures of their own

  SpriteAtlas() = default;
  ~SpriteAtlas() { Clear(); }
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Where the image's top-left pixel lies in texture(); nullopt when it is drawn on its own.
  // `beforeRepack` runs before the atlas moves what it holds (pending draws must go first).
  template <class Flush>
  std::optional<SDL_Point> Place(SDL_Renderer* renderer, uint64_t serial, SDL_Surface* pixels, Flush beforeRepack) {
    if (auto found = slots_.find(serial); found != slots_.end()) return found->second;
    if (!pixels || pixels->w > kMaxImage || pixels->h > kMaxImage) return std::nullopt;
    if (!Fits(pixels->w, pixels->h)) {
      if (side_ >= kMaxSide) return std::nullopt;
      beforeRepack();
      if (!Grow(renderer) || !Fits(pixels->w, pixels->h)) return std::nullopt;
    }
    return Add(serial, pixels);
  }
  SDL_Texture* texture() const { return texture_; }
  int side() const { return side_; }
  void Clear();

 private:
  bool Fits(int w, int h) const;
  bool Grow(SDL_Renderer* renderer);  // a new, larger texture; what it held is placed again on use
  std::optional<SDL_Point> Add(uint64_t serial, SDL_Surface* pixels);

  SDL_Texture* texture_ = nullptr;
  int side_ = 0;
  // Shelf packing: images fill a row left to right; the next row starts below the tallest.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<uint64_t, SDL_Point> slots_;
};

}  // namespace engine
