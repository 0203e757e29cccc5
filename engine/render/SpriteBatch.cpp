/*
 * Turns each quad into four vertices and six indices and submits them all in one
 * SDL_RenderGeometry call. The Quad overload of Add computes screen corners and passes them to the
 * corner overload, which appends to the shared vectors. Texture and blend mode are held once for
 * the whole batch, so the caller must Flush before adding a quad that differs in either.
 */
#include "engine/render/SpriteBatch.h"

#include <cmath>

#include "engine/render/SdlRenderInternals.h"

namespace engine {

void SpriteBatch::Add(SDL_Texture* texture, const SDL_Rect& src, const Quad& q, SDL_BlendMode blend) {
  // The rectangle's corners turned about the pivot, counter-clockwise as seen (screen y down).
  double a = q.angle * static_cast<double>(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  double px = q.rect.x + q.pivot.x * q.rect.w, py = q.rect.y + q.pivot.y * q.rect.h;
  const float unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    double dx = q.rect.x + unit[i][0] * q.rect.w - px, dy = q.rect.y + unit[i][1] * q.rect.h - py;
    // A quarter turn (c = 0, s = 1) takes the offset (1, 0) to (0, -1), which is up on screen.
    corners[i] = q.angle == 0
                     ? SDL_FPoint{static_cast<float>(px + dx), static_cast<float>(py + dy)}
                     : SDL_FPoint{static_cast<float>(px + dx * c + dy * s), static_cast<float>(py - dx * s + dy * c)};
  }
  Add(texture, src, corners, q.tint, blend, q.flipX, q.flipY);
}

void SpriteBatch::Add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FPoint (&corners)[4], Rgba tint,
                      SDL_BlendMode blend, bool flipX, bool flipY) {
  blend_ = blend;
  // The size is queried only when the texture changes; a failed query leaves 1 x 1, so the
  // divisions below never divide by zero.
  if (texture != texture_) {
    texture_ = texture;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth_, &textureHeight_) != 0)
      textureWidth_ = textureHeight_ = 1;
  }
  float u0 = static_cast<float>(src.x) / static_cast<float>(textureWidth_);
  float v0 = static_cast<float>(src.y) / static_cast<float>(textureHeight_);
  float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(textureWidth_);
  float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(textureHeight_);
  // Mirroring swaps the texture coordinates, as SDL's own copies do.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  // Indices count from the vertices already gathered: a second quad starts at 4 and adds 4, 5, 6,
  // 4, 6, 7, two triangles sharing a diagonal.
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], colour, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

bool SpriteBatch::Flush(SDL_Renderer* renderer) {
  if (vertices_.empty()) return false;
  // The texture's own blending is put back after: other draws of it (its own copies) read it.
  SDL_BlendMode own = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture_, &own);
  if (own != blend_) SDL_SetTextureBlendMode(texture_, blend_);
  SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  if (own != blend_) SDL_SetTextureBlendMode(texture_, own);
  vertices_.clear();
  indices_.clear();
  return true;
}

}  // namespace engine
