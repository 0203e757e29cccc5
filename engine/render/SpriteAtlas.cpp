/*
 * Packs small surfaces into one square texture, shelf by shelf. Place in the header drives the
 * steps: it asks Fits, has pending draws issued, lets Grow swap in a larger texture, then calls
 * Add. The shelf cursor and slots_ describe the current texture alone, so Clear resets them
 * together with it. Add relies on Fits having accepted the same size just before.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr int kBorder = 1;
}  // namespace

void SpriteAtlas::Clear() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  side_ = 0;
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  slots_.clear();
}

bool SpriteAtlas::Fits(int w, int h) const {
  if (!texture_) return false;
  int W = w + 2 * kBorder, H = h + 2 * kBorder;
  // With side_ 512 and shelfX_ 500, an image 30 wide needs 32 with its border; 532 passes the
  // side, so only a new shelf can take it.
  if (shelfX_ + W <= side_ && shelfY_ + std::max(shelfHeight_, H) <= side_) return true;
  return W <= side_ && shelfY_ + shelfHeight_ + H <= side_;  // on a new shelf
}

bool SpriteAtlas::Grow(SDL_Renderer* renderer) {
  // Read before Clear, which zeroes side_; otherwise the atlas would stay at kFirstSide.
  int side = side_ ? side_ * 2 : kFirstSide;
  Clear();
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  side_ = side;
  return true;
}

std::optional<SDL_Point> SpriteAtlas::Add(uint64_t serial, SDL_Surface* pixels) {
  int w = pixels->w, h = pixels->h, W = w + 2 * kBorder, H = h + 2 * kBorder;
  if (shelfX_ + W > side_) {
    shelfY_ += shelfHeight_;
    shelfX_ = shelfHeight_ = 0;
  }
  // The image inside a border of its own edge pixels.
  std::vector<Uint32> framed(static_cast<size_t>(W) * static_cast<size_t>(H));
  SDL_LockSurface(pixels);
  for (int y = 0; y < H; ++y) {
    int sy = std::clamp(y - kBorder, 0, h - 1);
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + sy * pixels->pitch);
    for (int x = 0; x < W; ++x) framed[static_cast<size_t>(y * W + x)] = row[std::clamp(x - kBorder, 0, w - 1)];
  }
  SDL_UnlockSurface(pixels);
  SDL_Rect at{shelfX_, shelfY_, W, H};
  if (SDL_UpdateTexture(texture_, &at, framed.data(), W * 4) != 0) return std::nullopt;
  shelfX_ += W;
  shelfHeight_ = std::max(shelfHeight_, H);
  SDL_Point corner{at.x + kBorder, at.y + kBorder};
  slots_[serial] = corner;
  return corner;
}

}  // namespace engine
