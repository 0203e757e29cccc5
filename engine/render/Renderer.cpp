#include "engine/render/Renderer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/render/SdlRenderInternals.h"

namespace engine {

namespace {
std::unordered_set<uint64_t>& liveRenderers() {
  static std::unordered_set<uint64_t> ids;
  return ids;
}
uint64_t nextRendererId = 1;
Renderer* current = nullptr;

SDL_Rect ToSdl(const ScreenRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
}  // namespace

SDL_Texture* TextureSlot::For(Renderer::Impl& renderer, SDL_Surface* surface) {
  if (texture_ && owner_ == renderer.id) return texture_;
  Reset();
  if (!surface) return nullptr;
  texture_ = SDL_CreateTextureFromSurface(renderer.sdl, surface);
  if (!texture_) return nullptr;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  owner_ = renderer.id;
  return texture_;
}

SDL_Texture* TextureSlot::Streaming(Renderer::Impl& renderer, int width, int height, bool& made) {
  made = false;
  if (texture_ && owner_ == renderer.id && width_ == width && height_ == height) return texture_;
  Reset();
  texture_ = SDL_CreateTexture(renderer.sdl, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_) return nullptr;
  owner_ = renderer.id;
  width_ = width;
  height_ = height;
  made = true;
  return texture_;
}

void TextureSlot::Reset() {
  if (texture_ && Renderer::Impl::Alive(owner_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = 0;
  width_ = height_ = 0;
}

Renderer::Impl::Impl(SDL_Renderer* r, int w, int h) : sdl(r), width(w), height(h), id(nextRendererId++) {
  liveRenderers().insert(id);
  SDL_RendererInfo info{};
  software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

Renderer::Impl::~Impl() {
  liveRenderers().erase(id);
  if (sdl) SDL_DestroyRenderer(sdl);
}

bool Renderer::Impl::Alive(uint64_t id) { return liveRenderers().count(id) != 0; }

SDL_Surface* ConvertToRenderFormat(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* converted = loaded->format->format == kPixelFormat ? loaded : SDL_ConvertSurfaceFormat(loaded, kPixelFormat, 0);
  if (converted != loaded) SDL_FreeSurface(loaded);
  if (converted) SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
  return converted;
}

RenderFrameScope::RenderFrameScope(Renderer& r) : previous_(current) { current = &r; }
RenderFrameScope::~RenderFrameScope() { current = previous_; }

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
long Renderer::drawCalls() const { return impl_->drawCalls; }
Renderer* Renderer::Current() { return current; }

void Renderer::Clear(Rgba c) {
  SDL_SetRenderDrawColor(impl_->sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(impl_->sdl);
  impl_->drawCalls = 0;
}

void Renderer::FillRect(const ScreenRect& r, Rgba c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  SDL_SetRenderDrawColor(impl_->sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(impl_->sdl, &rect);
  ++impl_->drawCalls;
}

namespace {
void Copy(Renderer::Impl& impl, SDL_Texture* texture, const SDL_Rect& src, const Quad& q) {
  if (!texture || q.tint.a <= 0 || q.rect.w == 0 || q.rect.h == 0) return;
  SDL_SetTextureColorMod(texture, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b));
  SDL_SetTextureAlphaMod(texture, ToByte(q.tint.a));
  SDL_FRect dst{q.rect.x, q.rect.y, q.rect.w, q.rect.h};
  if (q.angle == 0 && !q.flipX && !q.flipY) {
    SDL_RenderCopyF(impl.sdl, texture, &src, &dst);
  } else {
    SDL_FPoint centre{q.pivot.x * q.rect.w, q.pivot.y * q.rect.h};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on screen; ours is counter-clockwise.
    SDL_RenderCopyExF(impl.sdl, texture, &src, &dst, -q.angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }
  ++impl.drawCalls;
}
}  // namespace

void Renderer::DrawSprite(const Sprite& sprite, const Quad& quad) {
  Sprite::Image& image = sprite.image();
  SDL_Rect src{sprite.regionX(), sprite.regionY(), sprite.width(), sprite.height()};
  Copy(*impl_, image.texture.For(*impl_, image.surface), src, quad);
}

void Renderer::DrawSpritePart(const Sprite& sprite, const ScreenRect& part, const Quad& quad) {
  Sprite::Image& image = sprite.image();
  SDL_Rect src = ToSdl(part);
  src.x += sprite.regionX();
  src.y += sprite.regionY();
  src.w = std::min(src.w, sprite.regionX() + sprite.width() - src.x);
  src.h = std::min(src.h, sprite.regionY() + sprite.height() - src.y);
  if (src.w <= 0 || src.h <= 0) return;
  Copy(*impl_, image.texture.For(*impl_, image.surface), src, quad);
}

void Renderer::DrawText(TextImage& text, const Quad& quad) {
  TextImage::Impl& t = text.impl();
  if (t.dirty) t.Rasterise();
  if (!t.raster) return;
  SDL_Rect src{0, 0, t.raster->w, t.raster->h};
  Copy(*impl_, t.texture.For(*impl_, t.raster), src, quad);
}

void Renderer::SetClip(const ScreenRect& rect) {
  SDL_Rect r = ToSdl(rect);
  SDL_RenderSetClipRect(impl_->sdl, &r);
}

void Renderer::ClearClip() { SDL_RenderSetClipRect(impl_->sdl, nullptr); }

}  // namespace engine
