#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/SdlRenderInternals.h"

namespace engine {

namespace {
std::unordered_map<uint64_t, Renderer::Impl*>& liveRenderers() {
  static std::unordered_map<uint64_t, Renderer::Impl*> ids;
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

bool TextureSlot::IsFor(const Renderer::Impl& renderer) const { return texture_ && owner_ == renderer.id; }

void TextureSlot::Reset() {
  if (texture_) {
    if (auto live = liveRenderers().find(owner_); live != liveRenderers().end()) {
      if (live->second->batch.Uses(texture_)) live->second->Flush();  // quads of it still wait
      SDL_DestroyTexture(texture_);
    }
  }
  texture_ = nullptr;
  owner_ = 0;
  width_ = height_ = 0;
}

Renderer::Impl::Impl(SDL_Renderer* r, int w, int h) : sdl(r), width(w), height(h), id(nextRendererId++) {
  liveRenderers()[id] = this;
  SDL_RendererInfo info{};
  software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

Renderer::Impl::~Impl() {
  liveRenderers().erase(id);
  turned.Clear();  // its textures go before their renderer
  atlas.Clear();
  if (sdl) SDL_DestroyRenderer(sdl);
}

bool Renderer::Impl::Alive(uint64_t id) { return liveRenderers().count(id) != 0; }

SDL_Surface* ConvertToRenderFormat(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* converted =
      loaded->format->format == kPixelFormat ? loaded : SDL_ConvertSurfaceFormat(loaded, kPixelFormat, 0);
  if (converted != loaded) SDL_FreeSurface(loaded);
  if (converted) SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
  return converted;
}

RenderFrameScope::RenderFrameScope(Renderer& r) : previous_(current) { current = &r; }
RenderFrameScope::~RenderFrameScope() {
  if (current) current->impl().Flush();
  current = previous_;
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
long Renderer::drawCalls() const { return impl_->drawCalls; }
Renderer* Renderer::Current() { return current; }

void Renderer::Clear(Rgba c) {
  impl_->Flush();
  SDL_SetRenderDrawColor(impl_->sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(impl_->sdl);
  impl_->drawCalls = 0;
}

namespace {
// The rectangle covers all of the target, and a clear would touch nothing else: no clip is set
// and no letterbox bars lie beside the logical screen (a clear paints those too).
bool CoversWholeTarget(Renderer::Impl& impl, const ScreenRect& r) {
  if (r.x > 0 || r.y > 0 || r.x + r.w < static_cast<float>(impl.width) || r.y + r.h < static_cast<float>(impl.height))
    return false;
  if (SDL_RenderIsClipEnabled(impl.sdl)) return false;
  int logicalW = 0, logicalH = 0, outputW = 0, outputH = 0;
  SDL_RenderGetLogicalSize(impl.sdl, &logicalW, &logicalH);
  if (logicalW == 0) return true;  // no logical size: the target is the screen
  if (SDL_GetRendererOutputSize(impl.sdl, &outputW, &outputH) != 0) return false;
  return static_cast<long>(outputW) * logicalH == static_cast<long>(outputH) * logicalW;
}
}  // namespace

void Renderer::FillRect(const ScreenRect& r, Rgba c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  impl_->Flush();
  SDL_SetRenderDrawColor(impl_->sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  // An opaque fill is the same picture without blending, and a plain fill costs far less.
  bool opaque = ToByte(c.a) == 255;
  if (opaque && CoversWholeTarget(*impl_, r)) {
    // Every pixel takes this colour whatever was there: the same picture as a clear, which a
    // GPU does without shading a pixel (a backdrop behind the level is such a fill).
    SDL_RenderClear(impl_->sdl);
    ++impl_->drawCalls;
    return;
  }
  if (opaque) SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_NONE);
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(impl_->sdl, &rect);
  if (opaque) SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_BLEND);
  ++impl_->drawCalls;
}

void Renderer::FillPolygon(const std::vector<Vec2>& corners, Rgba c) {
  if (c.a <= 0 || corners.size() < 3) return;
  SDL_Color colour{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  std::vector<SDL_Vertex> v;
  v.reserve(corners.size());
  for (Vec2 p : corners) v.push_back({{p.x, p.y}, colour, {0, 0}});
  std::vector<int> indices;  // a fan from the first corner
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(impl_->sdl, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
  ++impl_->drawCalls;
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float width, Rgba c) {
  Vec2 along = to - from;
  float length = along.Length();
  if (length <= 0 || width <= 0) return;
  Vec2 side = Vec2{-along.y, along.x} * (0.5f * width / length);
  FillPolygon({from + side, to + side, to - side, from - side}, c);
}

size_t TurnedSpriteCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>()(k.image);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.degrees, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

void TurnedSpriteCache::Clear() {
  for (auto& e : entries_) SDL_DestroyTexture(e.turned.texture);
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

const TurnedSpriteCache::Turned* TurnedSpriteCache::Get(SDL_Renderer* renderer, SDL_Surface* image, const Key& k) {
  auto found = index_.find(k);
  if (found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->turned;
  }
  // The turned rectangle's bounding box, sampled back into the region (nearest pixel).
  double a = k.degrees * static_cast<double>(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  int W = static_cast<int>(std::ceil(std::fabs(k.width * c) + std::fabs(k.height * s)));
  int H = static_cast<int>(std::ceil(std::fabs(k.width * s) + std::fabs(k.height * c)));
  SDL_Texture* texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, W, H);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_LockSurface(image);
  double sx = static_cast<double>(k.w) / k.width, sy = static_cast<double>(k.h) / k.height;
  for (int j = 0; j < H; ++j) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + j * pitch);
    double dv = j + 0.5 - H / 2.0;
    for (int i = 0; i < W; ++i) {
      double du = i + 0.5 - W / 2.0;
      // Screen y points down: undo a counter-clockwise turn of the picture.
      double x = du * c - dv * s + k.width / 2.0, y = du * s + dv * c + k.height / 2.0;
      Uint32 p = 0;
      if (x >= 0 && y >= 0 && x < k.width && y < k.height) {
        int px = static_cast<int>(x * sx), py = static_cast<int>(y * sy);
        if (k.flipX) px = k.w - 1 - px;
        if (k.flipY) py = k.h - 1 - py;
        p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                            (k.y + py) * image->pitch)[k.x + px];
      }
      row[i] = p;
    }
  }
  SDL_UnlockSurface(image);
  SDL_UnlockTexture(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

  entries_.push_front({k, {texture, W, H}});
  index_[k] = entries_.begin();
  bytes_ += static_cast<size_t>(W) * static_cast<size_t>(H) * 4;
  while (bytes_ > kBudgetBytes && entries_.size() > 1) {
    Entry& old = entries_.back();
    bytes_ -= static_cast<size_t>(old.turned.width) * static_cast<size_t>(old.turned.height) * 4;
    SDL_DestroyTexture(old.turned.texture);
    index_.erase(old.key);
    entries_.pop_back();
  }
  return &entries_.front().turned;
}

namespace {
void Copy(Renderer::Impl& impl, SDL_Texture* texture, const SDL_Rect& src, const Quad& q) {
  if (!texture || q.tint.a <= 0 || q.rect.w == 0 || q.rect.h == 0) return;
  if (!impl.software) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    if (!impl.batch.Holds(texture, blend)) impl.Flush();
    impl.batch.Add(texture, src, q, blend);
    return;
  }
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

namespace {
// Software renderers: a turned or mirrored sprite from the cache of turned pictures, drawn
// unturned where the turned rectangle lies. False when the cache does not serve this draw.
bool CopyTurned(Renderer::Impl& impl, Sprite::Image& image, const SDL_Rect& src, const Quad& q) {
  int w = static_cast<int>(std::lround(q.rect.w)), h = static_cast<int>(std::lround(q.rect.h));
  if (w <= 0 || h <= 0 || w > TurnedSpriteCache::kMaxSide || h > TurnedSpriteCache::kMaxSide) return false;
  if (!image.surface) return false;
  int degrees = static_cast<int>(std::lround(q.angle)) % 360;
  if (degrees < 0) degrees += 360;
  TurnedSpriteCache::Key key{image.serial, src.x, src.y, src.w, src.h, w, h, degrees, q.flipX, q.flipY};
  const TurnedSpriteCache::Turned* turned = impl.turned.Get(impl.sdl, image.surface, key);
  if (!turned) return false;
  // The rectangle's centre turns about the pivot (screen y down, counter-clockwise as seen).
  double a = degrees * static_cast<double>(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  double px = q.rect.x + q.pivot.x * q.rect.w, py = q.rect.y + q.pivot.y * q.rect.h;
  double dx = q.rect.x + q.rect.w / 2 - px, dy = q.rect.y + q.rect.h / 2 - py;
  double cx = px + dx * c + dy * s, cy = py - dx * s + dy * c;
  SDL_Texture* t = turned->texture;
  SDL_SetTextureColorMod(t, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(q.tint.a));
  SDL_FRect dst{static_cast<float>(cx - turned->width / 2.0), static_cast<float>(cy - turned->height / 2.0),
                static_cast<float>(turned->width), static_cast<float>(turned->height)};
  SDL_RenderCopyF(impl.sdl, t, nullptr, &dst);
  ++impl.drawCalls;
  return true;
}
}  // namespace

namespace {
// The one colour of every pixel of the region, if it has one.
bool UniformColour(SDL_Surface* image, const SDL_Rect& src, Uint32& colour) {
  if (!image || src.w <= 0 || src.h <= 0) return false;
  SDL_LockSurface(image);
  auto row = [image](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
  };
  colour = row(src.y)[src.x];
  bool uniform = true;
  for (int y = src.y; y < src.y + src.h && uniform; ++y)
    for (int x = src.x; x < src.x + src.w; ++x)
      if (row(y)[x] != colour) {
        uniform = false;
        break;
      }
  SDL_UnlockSurface(image);
  return uniform;
}
}  // namespace

bool Sprite::Image::UniformIn(const SDL_Rect& region, Uint32& colour) {
  auto same = [&](const SDL_Rect& r) {
    return r.x == region.x && r.y == region.y && r.w == region.w && r.h == region.h;
  };
  if (!uniform_ || !same(uniform_->region)) {
    if (!surface) return false;  // released: only the whole image's answer is left
    Uint32 c = 0;
    bool u = UniformColour(surface, region, c);
    uniform_ = Uniform{region, u, c};
  }
  colour = uniform_->colour;
  return uniform_->uniform;
}

namespace {
// A large picture of one colour (a backdrop, a fade) drawn as what it is: a fill of the screen
// when its turned rectangle covers it, else a filled quadrilateral — never scaled and turned
// pixel by pixel through temporary surfaces.
void FillTurned(Renderer::Impl& impl, Renderer& renderer, Uint32 argb, const Quad& q) {
  Rgba c{static_cast<float>((argb >> 16) & 0xFF) / 255 * q.tint.r,
         static_cast<float>((argb >> 8) & 0xFF) / 255 * q.tint.g, static_cast<float>(argb & 0xFF) / 255 * q.tint.b,
         static_cast<float>(argb >> 24) / 255 * q.tint.a};
  if (c.a <= 0) return;
  impl.Flush();
  double a = q.angle * static_cast<double>(kDeg2Rad), cs = std::cos(a), sn = std::sin(a);
  double px = q.rect.x + q.pivot.x * q.rect.w, py = q.rect.y + q.pivot.y * q.rect.h;
  // Screen y points down: a counter-clockwise turn takes an offset (dx, dy) to (dx c + dy s, −dx s + dy c).
  auto inside = [&](double x, double y) {
    double dx = x - px, dy = y - py;
    double lx = px + dx * cs - dy * sn, ly = py + dx * sn + dy * cs;
    return lx >= q.rect.x && ly >= q.rect.y && lx <= q.rect.x + q.rect.w && ly <= q.rect.y + q.rect.h;
  };
  double w = impl.width, h = impl.height;
  if (inside(0, 0) && inside(w, 0) && inside(0, h) && inside(w, h)) {
    renderer.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, c);
    return;
  }
  SDL_Color colour{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  SDL_Vertex v[4];
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    double dx = q.rect.x + corners[i][0] * q.rect.w - px, dy = q.rect.y + corners[i][1] * q.rect.h - py;
    v[i] = {{static_cast<float>(px + dx * cs + dy * sn), static_cast<float>(py - dx * sn + dy * cs)}, colour, {0, 0}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(impl.sdl, nullptr, v, 4, indices, 6);
  ++impl.drawCalls;
}
}  // namespace

namespace {
// A region of an image: from the atlas on GPU renderers when the image is small, else from
// the image's own texture.
// The texture to draw a region of the image from: the atlas on GPU renderers when the image is
// small (`src` then moves to its place there), else the image's own texture.
SDL_Texture* TextureOf(Renderer::Impl& impl, Sprite::Image& image, SDL_Rect& src) {
  if (!impl.software) {
    if (auto at = impl.atlas.Place(impl.sdl, image.serial, image.surface, [&impl] { impl.Flush(); })) {
      src.x += at->x;
      src.y += at->y;
      return impl.atlas.texture();
    }
  }
  return image.texture.For(impl, image.surface);
}

void CopyImage(Renderer::Impl& impl, Sprite::Image& image, SDL_Rect src, const Quad& q) {
  SDL_Texture* texture = TextureOf(impl, image, src);
  Copy(impl, texture, src, q);
}
}  // namespace

void Renderer::DrawSprite(const Sprite& sprite, const Quad& quad) {
  Sprite::Image& image = sprite.image();
  SDL_Rect src{sprite.regionX(), sprite.regionY(), sprite.width(), sprite.height()};
  if (quad.tint.a <= 0) return;
  // Larger on screen than the cache of turned sprites takes: worth a look at whether it is one colour.
  Uint32 colour = 0;
  if (std::fabs(quad.rect.w) > TurnedSpriteCache::kMaxSide && std::fabs(quad.rect.h) > TurnedSpriteCache::kMaxSide &&
      image.UniformIn(src, colour)) {
    FillTurned(*impl_, *this, colour, quad);
    return;
  }
  if (impl_->software && (quad.angle != 0 || quad.flipX || quad.flipY) && CopyTurned(*impl_, image, src, quad)) return;
  CopyImage(*impl_, image, src, quad);
}

namespace {
// Part of a sprite's region (pixels from its top-left) as a rectangle of its image, cut to the region.
SDL_Rect PartOf(const Sprite& sprite, const ScreenRect& part) {
  SDL_Rect src = ToSdl(part);
  src.x += sprite.regionX();
  src.y += sprite.regionY();
  src.w = std::min(src.w, sprite.regionX() + sprite.width() - src.x);
  src.h = std::min(src.h, sprite.regionY() + sprite.height() - src.y);
  return src;
}
}  // namespace

void Renderer::DrawSpritePart(const Sprite& sprite, const ScreenRect& part, const Quad& quad) {
  SDL_Rect src = PartOf(sprite, part);
  if (src.w <= 0 || src.h <= 0) return;
  CopyImage(*impl_, sprite.image(), src, quad);
}

void Renderer::DrawSpriteCorners(const Sprite& sprite, const ScreenRect& part, const std::array<Vec2, 4>& corners,
                                 Rgba tint, bool opaque) {
  if (tint.a <= 0) return;
  SDL_Rect src = PartOf(sprite, part);
  if (src.w <= 0 || src.h <= 0) return;
  SDL_Texture* texture = TextureOf(*impl_, sprite.image(), src);
  if (!texture) return;
  SDL_FPoint points[4];
  for (int i = 0; i < 4; ++i) points[i] = {corners[static_cast<size_t>(i)].x, corners[static_cast<size_t>(i)].y};
  SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (!impl_->batch.Holds(texture, blend)) impl_->Flush();
  impl_->batch.Add(texture, src, points, tint, blend);
  if (impl_->software) impl_->Flush();  // software renderers draw every picture as it comes
}

void Renderer::DrawText(TextImage& text, const Quad& quad) {
  TextImage::Impl& t = text.impl();
  if (t.dirty) t.Rasterise();
  if (!t.raster) return;
  SDL_Rect src{0, 0, t.raster->w, t.raster->h};
  Copy(*impl_, t.texture.For(*impl_, t.raster), src, quad);
}

void Renderer::SetClip(const ScreenRect& rect) {
  impl_->Flush();
  SDL_Rect r = ToSdl(rect);
  SDL_RenderSetClipRect(impl_->sdl, &r);
}

void Renderer::ClearClip() {
  impl_->Flush();
  SDL_RenderSetClipRect(impl_->sdl, nullptr);
}

}  // namespace engine
