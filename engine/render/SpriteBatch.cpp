#include "engine/render/SpriteBatch.h"

#include <cmath>

#include "engine/render/SdlRenderInternals.h"

namespace engine {

void SpriteBatch::Add(SDL_Texture* texture, const SDL_Rect& src, const Quad& q) {
  if (texture != texture_) {
    texture_ = texture;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth_, &textureHeight_) != 0)
      textureWidth_ = textureHeight_ = 1;
  }
  float u0 = static_cast<float>(src.x) / static_cast<float>(textureWidth_);
  float v0 = static_cast<float>(src.y) / static_cast<float>(textureHeight_);
  float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(textureWidth_);
  float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(textureHeight_);
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  SDL_Color colour{ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b), ToByte(q.tint.a)};
  // The rectangle's corners turned about the pivot, counter-clockwise as seen (screen y down).
  double a = q.angle * static_cast<double>(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  double px = q.rect.x + q.pivot.x * q.rect.w, py = q.rect.y + q.pivot.y * q.rect.h;
  const float corners[4][4] = {{0, 0, u0, v0}, {1, 0, u1, v0}, {1, 1, u1, v1}, {0, 1, u0, v1}};
  int first = static_cast<int>(vertices_.size());
  for (const auto& k : corners) {
    double dx = q.rect.x + k[0] * q.rect.w - px, dy = q.rect.y + k[1] * q.rect.h - py;
    SDL_FPoint at = q.angle == 0 ? SDL_FPoint{static_cast<float>(px + dx), static_cast<float>(py + dy)}
                                 : SDL_FPoint{static_cast<float>(px + dx * c + dy * s),
                                              static_cast<float>(py - dx * s + dy * c)};
    vertices_.push_back({at, colour, {k[2], k[3]}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

bool SpriteBatch::Flush(SDL_Renderer* renderer) {
  if (vertices_.empty()) return false;
  SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  return true;
}

}  // namespace engine
