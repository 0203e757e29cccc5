// Private to engine/render (never included from outside this folder): the
// SDL side of renderers, images and text rasters, shared by the module's
// .cpp files.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextImage.h"

namespace engine {

// A texture made from a surface for one renderer. Textures die with their
// renderer, so a slot remembers which renderer made it and only destroys
// the texture while that renderer lives; drawn on another, it is remade.
class TextureSlot {
 public:
  TextureSlot() = default;
  ~TextureSlot() { Reset(); }
  TextureSlot(const TextureSlot&) = delete;
  TextureSlot& operator=(const TextureSlot&) = delete;

  // The texture of `surface` for this renderer, made on first use; nullptr if SDL refused.
  SDL_Texture* For(Renderer::Impl& renderer, SDL_Surface* surface);
  // A streaming texture of this size for this renderer; `made` tells whether it is new (contents undefined).
  SDL_Texture* Streaming(Renderer::Impl& renderer, int width, int height, bool& made);
  void Reset();
  // It holds a texture made for this renderer.
  bool IsFor(const Renderer::Impl& renderer) const;

 private:
  SDL_Texture* texture_ = nullptr;
  uint64_t owner_ = 0;
  int width_ = 0, height_ = 0;
};

// Software renderers only: sprites turned once per (image region, size on
// screen, whole degree, mirroring) and kept, least recently used first out,
// so a turned sprite costs one plain copy instead of SDL's scale, turn and
// copy through temporary surfaces on every draw.
class TurnedSpriteCache {
 public:
  struct Key {
    uint64_t image;
    int x, y, w, h;     // region of the image
    int width, height;  // size on screen
    int degrees;        // 0..359, counter-clockwise on screen
    bool flipX, flipY;
    bool operator==(const Key&) const = default;
  };
  struct Turned {
    SDL_Texture* texture;
    int width, height;  // of the turned picture; its centre is the turned rectangle's centre
  };
  static constexpr int kMaxSide = 256;  // larger pictures go through SDL as they are
  static constexpr size_t kBudgetBytes = 48u << 20;

  TurnedSpriteCache() = default;
  ~TurnedSpriteCache() { Clear(); }
  TurnedSpriteCache(const TurnedSpriteCache&) = delete;
  TurnedSpriteCache& operator=(const TurnedSpriteCache&) = delete;
  void Clear();
  // nullptr when the texture could not be made.
  const Turned* Get(SDL_Renderer* renderer, SDL_Surface* image, const Key& key);
  size_t bytes() const { return bytes_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Turned turned;
  };
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  size_t bytes_ = 0;
};

struct Renderer::Impl {
  // Takes ownership of `sdl` (and of `window`, if any, which it leaves to its owner).
  Impl(SDL_Renderer* sdl, int width, int height);
  ~Impl();
  static bool Alive(uint64_t id);

  SDL_Renderer* sdl;
  int width, height;
  uint64_t id;
  bool software;  // pixels drawn by the CPU: worth trading memory for fewer per-pixel passes
  // The surface a software renderer draws into, when it is ours and unscaled (offscreen targets):
  // layers may be composed straight into it after an SDL_RenderFlush.
  SDL_Surface* canvas = nullptr;
  long drawCalls = 0;
  TurnedSpriteCache turned;  // software only
  // Software only, rolled views not drawn into directly: a screen of one tile layer at a time,
  // cleared and copied out before the next layer takes it (one screen's pixels, not one a layer).
  TextureSlot rolledLayer;
  SpriteAtlas atlas;  // GPU only: the small images, so their sprites batch together
  SpriteBatch batch;  // GPU only: the textured quads not yet handed to SDL

  // Hands the gathered quads to SDL: before any other kind of draw, a clip change, a
  // read-back or the end of a frame.
  void Flush() {
    if (batch.Flush(sdl)) ++drawCalls;
  }
};

struct Sprite::Image {
  explicit Image(SDL_Surface* s) : surface(s), serial(NextSerial()) {}
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  // Loads a PNG (or any format SDL_image reads) as 32-bit RGBA with alpha blending.
  static std::shared_ptr<Image> LoadAsset(const std::string& fullPath, std::string& error);

  // Whether every pixel of the region has one colour, and which: asked by large draws, worked
  // out from the pixels once and kept for the next draw of the same region.
  bool UniformIn(const SDL_Rect& region, Uint32& colour);

  SDL_Surface* surface;  // ARGB8888
  uint64_t serial;       // never reused, unlike addresses: keys caches of derived pictures
  TextureSlot texture;

 private:
  struct Uniform {
    SDL_Rect region;
    bool uniform;
    Uint32 colour;
  };
  std::optional<Uniform> uniform_;  // the last region asked about

  static uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
  }
};

struct TextImage::Impl {
  ~Impl();
  void Rasterise();
  void DropRaster();

  std::string text;
  TextStyle style;
  bool dirty = true;
  SDL_Surface* raster = nullptr;
  TextureSlot texture;
  Vec2 size;
  uint64_t rasterCount = 0;
};

// Makes a renderer Current() for the span of one frame.
class RenderFrameScope {
 public:
  explicit RenderFrameScope(Renderer& r);
  ~RenderFrameScope();
  RenderFrameScope(const RenderFrameScope&) = delete;
  RenderFrameScope& operator=(const RenderFrameScope&) = delete;

 private:
  Renderer* previous_;
};

// 32-bit ARGB surfaces everywhere, so every image takes the same blit paths.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
SDL_Surface* ConvertToRenderFormat(SDL_Surface* loaded);  // frees `loaded`
inline Uint8 ToByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace engine
