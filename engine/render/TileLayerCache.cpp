#include "engine/render/TileLayerCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Tilemap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderInternals.h"
#include "engine/render/WorldView.h"

namespace engine {

namespace {
// Small enough that empty stretches of a sparse layer are skipped, large
// enough that a screen holds only a few.
constexpr int kChunkCells = 16;
// Rolled draws with the same tint before it is multiplied into copies of the chunks: a drift
// that moves a byte every few frames keeps multiplying as it samples.
constexpr int kSteadyFrames = 30;

// A tint as the pixels receive it, one byte a channel: tints that round to
// the same bytes bake the same pixels, so a slow drift of the float tint
// rebakes only when a byte changes, not every frame.
struct TintBytes {
  Uint8 r = 0, g = 0, b = 0, a = 0;
  bool valid = false;  // false: nothing baked yet
  bool operator==(const TintBytes&) const = default;
};
TintBytes BytesOf(Rgba tint) { return {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a), true}; }
constexpr TintBytes kWhiteBytes{255, 255, 255, 255, true};

struct Chunk {
  int column = 0, row = 0;  // first cell (row from the top)
  int columns = 0, rows = 0;
  bool opaque = true;
  std::shared_ptr<Sprite> image;  // the assembled tiles; its texture is made at the first draw

  // Software renderers only: the chunk at its size on screen with the tint
  // multiplied in, so a frame copies it 1:1 without per-pixel modulation
  // (and an opaque chunk with a plain row copy).
  SDL_Surface* scaled = nullptr;
  TextureSlot baked;
  TintBytes bakedTint;
  // Software renderers, rolled views: the assembled tiles with the tint multiplied in, which the
  // rolled layer samples (nullptr while the tint is white: the tiles themselves serve).
  SDL_Surface* tinted = nullptr;
  TintBytes tintedWith;

  Chunk() = default;
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() {
    baked.Reset();
    if (scaled) SDL_FreeSurface(scaled);
    if (tinted) SDL_FreeSurface(tinted);
  }
};

// Writes `from` × tint into the texture's pixels: every byte times its
// channel's factor, in a form the compiler turns into vector code (this
// runs over the whole visible layer whenever its tint changes).
void Bake(SDL_Surface* from, void* pixels, int pitch, TintBytes tint) {
  // ARGB8888 words lie in memory as B, G, R, A.
  const Uint16 channel[4] = {tint.b, tint.g, tint.r, tint.a};
  alignas(16) Uint16 factor[16];
  for (int i = 0; i < 16; ++i) factor[i] = channel[i % 4];
  SDL_LockSurface(from);
  const size_t rowBytes = static_cast<size_t>(from->w) * 4;
  for (int y = 0; y < from->h; ++y) {
    const Uint8* src = static_cast<const Uint8*>(from->pixels) + y * from->pitch;
    Uint8* dst = static_cast<Uint8*>(pixels) + y * pitch;
    size_t i = 0;
    for (; i + 16 <= rowBytes; i += 16)
      for (size_t k = 0; k < 16; ++k) {
        unsigned v = static_cast<unsigned>(src[i + k]) * factor[k];
        dst[i + k] = static_cast<Uint8>((v + 1 + (v >> 8)) >> 8);  // v / 255, exact for these products
      }
    for (; i < rowBytes; ++i) {
      unsigned v = static_cast<unsigned>(src[i]) * factor[i % 16];
      dst[i] = static_cast<Uint8>((v + 1 + (v >> 8)) >> 8);
    }
  }
  SDL_UnlockSurface(from);
}

void Bake(SDL_Surface* from, SDL_Texture* texture, TintBytes tint) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  Bake(from, pixels, pitch, tint);
  SDL_UnlockTexture(texture);
}
}  // namespace

struct TileLayerCache::Impl {
  // What the chunks were built from.
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, std::string>> legend;
  float cellSize = 0;
  bool built = false;
  std::vector<std::unique_ptr<Chunk>> chunks;
  uint64_t builds = 0;
  uint64_t bakes = 0;
  // The chunks by place, row-major from the top-left (nullptr where a chunk holds no tile).
  int cellPx = 1, gridColumns = 0, gridRows = 0;
  std::vector<Chunk*> grid;
  TintBytes rolledTint;      // the tint of the last rolled draw
  int rolledTintFrames = 0;  // rolled draws in a row with that tint
  // The legend's tiles, for GPU renderers, which draw every visible cell from them (one batch
  // from the sprite atlas) and so need no chunks: the layer costs no texture of its own.
  bool known = false;                          // rows, legend and tiles below are those of the map
  std::vector<std::shared_ptr<Sprite>> tiles;  // by legend entry; nullptr: a missing sprite
  std::vector<bool> tileOpaque;                // every pixel of the tile is opaque
  std::array<int, 256> tileOf{};               // legend entry of a cell symbol, −1: no tile

  bool Matches(const Tilemap& map) const {
    if (!known || map.rows != rows || map.cellSize != cellSize || map.legend.size() != legend.size()) return false;
    for (size_t i = 0; i < legend.size(); ++i)
      if (map.legend[i].symbol != legend[i].first || map.legend[i].sprite != legend[i].second) return false;
    return true;
  }

  // Takes in a new map: its rows, legend and tiles; the chunks are built when first needed.
  void Learn(const Tilemap& map);
  void Build(const Tilemap& map);
};

namespace {
// The legend's sprites, one per symbol; a missing one is reported once and leaves its cells empty.
std::shared_ptr<Sprite> TileSprite(const Tilemap& map, const TileKind& kind) {
  static std::set<std::string> reported;
  if (kind.sprite.size() < 2 || kind.sprite[0] != '@') {
    if (!kind.sprite.empty() && reported.insert(kind.sprite).second)
      Scene::ReportError("Tilemap on '" + map.gameObject().name() + "': tile '" + kind.symbol + "': sprite '" +
                         kind.sprite + "' is not an asset name \"@sprites/…\"");
    return nullptr;
  }
  std::string error;
  auto sprite = Assets::Load<Sprite>(kind.sprite.substr(1), error);
  if (!sprite && reported.insert(kind.sprite).second)
    Scene::ReportError("Tilemap on '" + map.gameObject().name() + "': tile '" + kind.symbol + "': " + error);
  return sprite;
}

bool SurfaceOpaque(SDL_Surface* s) {
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}
}  // namespace

void TileLayerCache::Impl::Learn(const Tilemap& map) {
  rows = map.rows;
  cellSize = map.cellSize;
  legend.clear();
  for (auto& k : map.legend) legend.emplace_back(k.symbol, k.sprite);
  known = true;
  built = false;
  chunks.clear();
  grid.clear();
  tiles.clear();
  tileOpaque.clear();
  tileOf.fill(-1);
  for (size_t i = 0; i < map.legend.size(); ++i) {
    auto tile = TileSprite(map, map.legend[i]);
    bool opaque = false;
    if (tile && tile->image().surface) {
      SDL_Surface* region = SDL_CreateRGBSurfaceWithFormat(0, tile->width(), tile->height(), 32, kPixelFormat);
      if (region) {
        SDL_Rect from{tile->regionX(), tile->regionY(), tile->width(), tile->height()};
        SDL_SetSurfaceBlendMode(tile->image().surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(tile->image().surface, &from, region, nullptr);
        SDL_SetSurfaceBlendMode(tile->image().surface, SDL_BLENDMODE_BLEND);
        opaque = SurfaceOpaque(region);
        SDL_FreeSurface(region);
      }
    }
    tiles.push_back(std::move(tile));
    tileOpaque.push_back(opaque);
    if (map.legend[i].symbol.size() == 1)
      tileOf[static_cast<unsigned char>(map.legend[i].symbol[0])] = static_cast<int>(i);
  }
}

// The chunks of the map Learn took in (software renderers).
void TileLayerCache::Impl::Build(const Tilemap& map) {
  built = true;
  chunks.clear();
  grid.clear();
  ++builds;

  const std::vector<std::shared_ptr<Sprite>>& sprites = tiles;
  // Cell pixels: the legend's largest tile, so tiles keep their detail.
  cellPx = 1;
  for (auto& s : sprites)
    if (s) cellPx = std::max({cellPx, s->width(), s->height()});
  int width = map.width(), height = map.height();
  gridColumns = (width + kChunkCells - 1) / kChunkCells;
  gridRows = (height + kChunkCells - 1) / kChunkCells;
  grid.assign(static_cast<size_t>(gridColumns) * static_cast<size_t>(gridRows), nullptr);

  for (int r0 = 0; r0 < height; r0 += kChunkCells) {
    for (int c0 = 0; c0 < width; c0 += kChunkCells) {
      auto chunk = std::make_unique<Chunk>();
      chunk->column = c0;
      chunk->row = r0;
      chunk->columns = std::min(kChunkCells, width - c0);
      chunk->rows = std::min(kChunkCells, height - r0);
      SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormat(0, chunk->columns * cellPx, chunk->rows * cellPx, 32, kPixelFormat);
      if (!surface) continue;
      SDL_FillRect(surface, nullptr, 0);
      bool any = false;
      for (int r = 0; r < chunk->rows; ++r) {
        for (int c = 0; c < chunk->columns; ++c) {
          char symbol = map.At(c0 + c, r0 + r);
          const Sprite* tile = nullptr;
          for (size_t i = 0; i < map.legend.size(); ++i)
            if (map.legend[i].symbol.size() == 1 && map.legend[i].symbol[0] == symbol) tile = sprites[i].get();
          if (!tile) continue;
          SDL_Surface* src = tile->image().surface;
          SDL_Rect from{tile->regionX(), tile->regionY(), tile->width(), tile->height()};
          SDL_Rect to{c * cellPx, r * cellPx, cellPx, cellPx};
          // A straight copy: blending onto the transparent chunk would darken soft edges.
          SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
          SDL_BlitScaled(src, &from, surface, &to);
          SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
          any = true;
        }
      }
      if (!any) {
        SDL_FreeSurface(surface);
        continue;
      }
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      chunk->opaque = SurfaceOpaque(surface);
      chunk->image = std::make_shared<Sprite>(std::make_shared<Sprite::Image>(surface), 0, 0, surface->w, surface->h);
      grid[static_cast<size_t>(r0 / kChunkCells * gridColumns + c0 / kChunkCells)] = chunk.get();
      chunks.push_back(std::move(chunk));
    }
  }
}

namespace {
// Software path: a 1:1 copy of the chunk pre-scaled to its screen size with the tint baked in.
// Rebuilt when the screen size of the chunk or the tint changes; false when SDL refused.
bool DrawBaked(Chunk& chunk, Renderer::Impl& r, const Quad& q, uint64_t& bakes) {
  int w = static_cast<int>(q.rect.w), h = static_cast<int>(q.rect.h);
  if (w <= 0 || h <= 0) return true;
  if (!chunk.scaled || chunk.scaled->w != w || chunk.scaled->h != h) {
    if (chunk.scaled) SDL_FreeSurface(chunk.scaled);
    chunk.scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    if (!chunk.scaled) return false;
    SDL_Surface* base = chunk.image->image().surface;
    SDL_SetSurfaceBlendMode(base, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(base, nullptr, chunk.scaled, nullptr);
    SDL_SetSurfaceBlendMode(base, SDL_BLENDMODE_BLEND);
    chunk.bakedTint = {};
  }
  bool made = false;
  SDL_Texture* texture = chunk.baked.Streaming(r, w, h, made);
  if (!texture) return false;
  const TintBytes tint = BytesOf(q.tint);
  if (made || !(chunk.bakedTint == tint)) {
    Bake(chunk.scaled, texture, tint);
    chunk.bakedTint = tint;
    ++bakes;
    bool blend = !chunk.opaque || tint.a < 255;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  SDL_Rect dst{static_cast<int>(q.rect.x), static_cast<int>(q.rect.y), w, h};
  SDL_RenderCopy(r.sdl, texture, nullptr, &dst);
  ++r.drawCalls;
  return true;
}
}  // namespace

namespace {
// The chunk's rectangle in world units; the layer's bottom-left corner sits at its object's
// position, row 0 is the top row.
Rect ChunkBounds(const Chunk& chunk, const Tilemap& map) {
  Vec2 origin = map.transform().position().xy();
  float cell = map.cellSize;
  Vec2 min{origin.x + static_cast<float>(chunk.column) * cell,
           origin.y + static_cast<float>(map.height() - chunk.row - chunk.rows) * cell};
  return {min, {min.x + static_cast<float>(chunk.columns) * cell, min.y + static_cast<float>(chunk.rows) * cell}};
}

bool OnScreen(const Chunk& chunk, const Tilemap& map, const WorldView& view) {
  Rect bounds = ChunkBounds(chunk, map);
  return view.Visible(bounds.Center(), bounds.Size().Length() * 0.5f);
}

// The chunk's tiles as the rolled layer samples them: with the tint multiplied in.
SDL_Surface* TintedTiles(Chunk& chunk, TintBytes tint, uint64_t& bakes) {
  SDL_Surface* tiles = chunk.image->image().surface;
  if (tint == kWhiteBytes) return tiles;
  if (!chunk.tinted) {
    chunk.tinted = SDL_CreateRGBSurfaceWithFormat(0, tiles->w, tiles->h, 32, kPixelFormat);
    if (!chunk.tinted) return nullptr;
    chunk.tintedWith = {};
  }
  if (!(chunk.tintedWith == tint)) {
    Bake(tiles, chunk.tinted->pixels, chunk.tinted->pitch, tint);
    chunk.tintedWith = tint;
    ++bakes;
  }
  return chunk.tinted;
}

// Source over destination, straight alpha, as SDL blends.
inline Uint32 Over(Uint32 s, Uint32 d) {
  Uint32 a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  auto mix = [a](int shift, Uint32 sp, Uint32 dp) {
    int sc = static_cast<int>((sp >> shift) & 0xFF), dc = static_cast<int>((dp >> shift) & 0xFF);
    return static_cast<Uint32>(dc + (sc - dc) * static_cast<int>(a) / 255) << shift;
  };
  Uint32 da = a + ((d >> 24) * (255 - a) + 127) / 255;
  return (da << 24) | mix(16, s, d) | mix(8, s, d) | mix(0, s, d);
}

// A rolled view on a software renderer: every screen pixel the layer covers takes the tile
// pixel under its centre, sampled from the whole layer at once — one pass over the screen,
// and no edges between chunks to leave gaps at. Drawn straight into the renderer's surface
// when it has one, else into a screen-sized texture copied in one piece. False when SDL refused.
bool DrawRolled(TileLayerCache::Impl& layer, const Tilemap& map, const WorldView& view, Renderer::Impl& r) {
  const int W = r.width, H = r.height;
  const int chunkPx = kChunkCells * layer.cellPx;
  const int64_t layerW = static_cast<int64_t>(map.width()) * layer.cellPx;
  const int64_t layerH = static_cast<int64_t>(map.height()) * layer.cellPx;
  // What each chunk on screen is sampled from. A steady tint is multiplied into copies of the
  // chunks once; while it changes from frame to frame, the row walk multiplies the tiles as it
  // samples them, so a drifting tint costs one multiply per screen pixel, not a copy per frame.
  const TintBytes tint = BytesOf(map.tint);
  layer.rolledTintFrames = tint == layer.rolledTint ? layer.rolledTintFrames + 1 : 0;
  layer.rolledTint = tint;
  const bool steady = layer.rolledTintFrames >= kSteadyFrames;
  std::vector<SDL_Surface*> sources(layer.grid.size(), nullptr);
  std::vector<bool> multiply(layer.grid.size(), false);
  for (size_t i = 0; i < layer.grid.size(); ++i) {
    Chunk* chunk = layer.grid[i];
    if (!chunk || !OnScreen(*chunk, map, view)) continue;
    if (steady || tint == kWhiteBytes || chunk->tintedWith == tint) {
      sources[i] = TintedTiles(*chunk, tint, layer.bakes);
    } else {
      sources[i] = chunk->image->image().surface;
      multiply[i] = true;
    }
    if (!sources[i]) return false;
  }
  // The bake's arithmetic as tables, one per byte of an ARGB8888 word.
  Uint8 scale[4][256];
  const Uint8 factor[4] = {tint.b, tint.g, tint.r, tint.a};
  for (int k = 0; k < 4; ++k)
    for (unsigned value = 0; value < 256; ++value) {
      unsigned product = value * factor[k];
      scale[k][value] = static_cast<Uint8>((product + 1 + (product >> 8)) >> 8);
    }
  auto tinted = [&scale](Uint32 p) {
    return static_cast<Uint32>(scale[0][p & 0xFF]) | static_cast<Uint32>(scale[1][(p >> 8) & 0xFF]) << 8 |
           static_cast<Uint32>(scale[2][(p >> 16) & 0xFF]) << 16 | static_cast<Uint32>(scale[3][p >> 24]) << 24;
  };

  Uint8* pixels = nullptr;
  int pitch = 0;
  SDL_Texture* texture = nullptr;
  const bool direct = r.canvas && r.canvas->w == W && r.canvas->h == H;
  if (direct) {
    SDL_RenderFlush(r.sdl);  // what SDL queued lies below the layer
    pixels = static_cast<Uint8*>(r.canvas->pixels);
    pitch = r.canvas->pitch;
  } else {
    bool made = false;
    texture = r.rolledLayer.Streaming(r, W, H, made);
    void* locked = nullptr;
    if (!texture || SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    if (made) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pixels = static_cast<Uint8*>(locked);
    for (int y = 0; y < H; ++y) std::memset(pixels + static_cast<ptrdiff_t>(y) * pitch, 0, static_cast<size_t>(W) * 4);
  }

  // Screen pixel centres to layer pixels (row 0 at the top), an affine map: a start and a step
  // along x and along y, in 16.16 fixed point while walking a row.
  const double k = layer.cellPx / static_cast<double>(map.cellSize) / view.scale();
  const double a = -static_cast<double>(view.roll()) * static_cast<double>(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  const Vec2 origin = map.transform().position().xy();
  const Vec2 first = view.ToWorld({0.5f, 0.5f});
  const double u0 = static_cast<double>(first.x - origin.x) / map.cellSize * layer.cellPx;
  const double v0 =
      (static_cast<double>(map.height()) * map.cellSize - (first.y - origin.y)) / map.cellSize * layer.cellPx;
  const double dux = k * c, dvx = k * s, duy = -k * s, dvy = k * c;
  constexpr double kOne = 65536.0;
  const int64_t limitU = layerW << 16, limitV = layerH << 16;
  const int64_t stepU = std::llround(dux * kOne), stepV = std::llround(dvx * kOne);

  for (int y = 0; y < H; ++y) {
    double ru = u0 + y * duy, rv = v0 + y * dvy;
    // The stretch of the row inside the layer, a pixel wider on each side (checked per pixel below).
    double lo = 0, hi = W - 1;
    auto clip = [&lo, &hi](double start, double step, double limit) {
      if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= limit) hi = -1;
        return;
      }
      double t0 = (0 - start) / step, t1 = (limit - start) / step;
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, std::floor(t0) - 1);
      hi = std::min(hi, std::ceil(t1) + 1);
    };
    clip(ru, dux, static_cast<double>(layerW));
    clip(rv, dvx, static_cast<double>(layerH));
    if (hi < lo) continue;
    int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
    int64_t u = std::llround((ru + x0 * dux) * kOne), v = std::llround((rv + x0 * dvx) * kOne);
    auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    // Walk the row in runs that stay inside one chunk, so the inner loops only sample and store.
    int x = x0;
    while (x <= x1) {
      if (u < 0 || v < 0 || u >= limitU || v >= limitV) {
        ++x, u += stepU, v += stepV;
        continue;
      }
      int64_t gc = (u >> 16) / chunkPx, gr = (v >> 16) / chunkPx;
      // The chunk's bounds in 16.16 layer pixels (the last ones end with the layer).
      int64_t cu0 = gc * chunkPx << 16, cv0 = gr * chunkPx << 16;
      int64_t cu1 = std::min(cu0 + (static_cast<int64_t>(chunkPx) << 16), limitU);
      int64_t cv1 = std::min(cv0 + (static_cast<int64_t>(chunkPx) << 16), limitV);
      auto stepsInside = [](int64_t at, int64_t step, int64_t from, int64_t to) -> int64_t {
        if (step > 0) return (to - at + step - 1) / step;
        if (step < 0) return (at - from) / -step + 1;
        return INT64_MAX;
      };
      int64_t n = std::min(
          {stepsInside(u, stepU, cu0, cu1), stepsInside(v, stepV, cv0, cv1), static_cast<int64_t>(x1 - x + 1)});
      n = std::max<int64_t>(n, 1);
      const size_t index = static_cast<size_t>(gr * layer.gridColumns + gc);
      SDL_Surface* src = sources[index];
      if (src) {
        const Uint8* base = static_cast<const Uint8*>(src->pixels);
        const int64_t basePitch = src->pitch, ou = cu0 >> 16, ov = cv0 >> 16;
        auto texel = [&](int64_t tu, int64_t tv) {
          return reinterpret_cast<const Uint32*>(base + ((tv >> 16) - ov) * basePitch)[(tu >> 16) - ou];
        };
        int64_t tu = u, tv = v;
        Uint32* o = out + x;
        const bool copy = !direct || (layer.grid[index]->opaque && tint.a == 255);
        if (!multiply[index] && copy) {
          for (int64_t i = 0; i < n; ++i, tu += stepU, tv += stepV) o[i] = texel(tu, tv);
        } else if (!multiply[index]) {
          for (int64_t i = 0; i < n; ++i, tu += stepU, tv += stepV) o[i] = Over(texel(tu, tv), o[i]);
        } else if (copy) {
          for (int64_t i = 0; i < n; ++i, tu += stepU, tv += stepV) o[i] = tinted(texel(tu, tv));
        } else {
          for (int64_t i = 0; i < n; ++i, tu += stepU, tv += stepV) o[i] = Over(tinted(texel(tu, tv)), o[i]);
        }
      }
      x += static_cast<int>(n), u += stepU * n, v += stepV * n;
    }
  }

  if (!direct) {
    SDL_UnlockTexture(texture);
    SDL_Rect all{0, 0, W, H};
    SDL_RenderCopy(r.sdl, texture, nullptr, &all);
  }
  ++r.drawCalls;
  return true;
}
}  // namespace

namespace {
// GPU renderers: every visible cell drawn from its tile (small tiles come from the sprite atlas,
// so a layer is one batch), the corners laid by one map from the layer's cells to the screen:
// corners that cells share are the same points, so the layer has no cracks at any roll (at
// roll 0 they are whole pixels). Empty cells cost nothing, and an opaque tile at full alpha is
// copied without blending.
void DrawCells(const TileLayerCache::Impl& layer, const Tilemap& map, const WorldView& view, Renderer& renderer) {
  Vec2 origin = map.transform().position().xy();
  float cell = map.cellSize;
  int width = map.width(), height = map.height();
  Vec2 topLeft{origin.x, origin.y + static_cast<float>(height) * cell};
  Vec2 at0 = view.ToScreen(topLeft);
  Vec2 across = view.ToScreen({topLeft.x + cell, topLeft.y}) - at0;
  Vec2 down = view.ToScreen({topLeft.x, topLeft.y - cell}) - at0;
  bool whole = view.roll() == 0;
  auto corner = [&](int column, int row) {
    Vec2 p = at0 + across * static_cast<float>(column) + down * static_cast<float>(row);
    return whole ? Vec2{std::round(p.x), std::round(p.y)} : p;
  };
  // The cells the screen shows: the bounds of its four corners in the layer's cells.
  float sw = static_cast<float>(renderer.width()), sh = static_cast<float>(renderer.height());
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (Vec2 s : {Vec2{0, 0}, Vec2{sw, 0}, Vec2{0, sh}, Vec2{sw, sh}}) {
    Vec2 w = view.ToWorld(s);
    minX = std::min(minX, w.x), maxX = std::max(maxX, w.x), minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
  }
  int column0 = std::max(0, static_cast<int>(std::floor((minX - topLeft.x) / cell)));
  int column1 = std::min(width, static_cast<int>(std::ceil((maxX - topLeft.x) / cell)));
  int row0 = std::max(0, static_cast<int>(std::floor((topLeft.y - maxY) / cell)));
  int row1 = std::min(height, static_cast<int>(std::ceil((topLeft.y - minY) / cell)));
  bool fullAlpha = map.tint.a >= 1;
  for (int r = row0; r < row1; ++r) {
    for (int c = column0; c < column1; ++c) {
      int kind = layer.tileOf[static_cast<unsigned char>(map.At(c, r))];
      if (kind < 0) continue;
      const Sprite* tile = layer.tiles[static_cast<size_t>(kind)].get();
      if (!tile) continue;
      ScreenRect part{0, 0, static_cast<float>(tile->width()), static_cast<float>(tile->height())};
      renderer.DrawSpriteCorners(*tile, part, {corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1)},
                                 map.tint, fullAlpha && layer.tileOpaque[static_cast<size_t>(kind)]);
    }
  }
}
}  // namespace

TileLayerCache::TileLayerCache() : impl_(std::make_unique<Impl>()) {}
TileLayerCache::~TileLayerCache() = default;
uint64_t TileLayerCache::buildCount() const { return impl_->builds; }
uint64_t TileLayerCache::bakeCount() const { return impl_->bakes; }

void TileLayerCache::Draw(const Tilemap& map, const WorldView& view) {
  if (!impl_->Matches(map)) impl_->Learn(map);
  Renderer* renderer = view.renderer();
  if (!renderer || map.tint.a <= 0) return;
  Renderer::Impl& r = renderer->impl();
  if (!r.software) return DrawCells(*impl_, map, view, *renderer);
  if (!impl_->built) impl_->Build(map);
  if (view.roll() != 0 && DrawRolled(*impl_, map, view, r)) return;
  for (auto& owned : impl_->chunks) {
    Chunk& chunk = *owned;
    if (!OnScreen(chunk, map, view)) continue;
    Rect bounds = ChunkBounds(chunk, map);
    Vec2 min = bounds.min, max = bounds.max, centre = bounds.Center();
    Quad q;
    q.tint = map.tint;
    q.angle = -view.roll();
    if (view.roll() == 0) {
      // Whole pixels on shared edges, so neighbouring chunks meet without seams.
      Vec2 a = view.ToScreen({min.x, max.y}), b = view.ToScreen({max.x, min.y});
      float x0 = std::round(a.x), y0 = std::round(a.y), x1 = std::round(b.x), y1 = std::round(b.y);
      q.rect = {x0, y0, x1 - x0, y1 - y0};
      if (r.software && DrawBaked(chunk, r, q, impl_->bakes)) continue;
    } else {
      Vec2 s = view.ToScreen(centre);
      Vec2 size = (max - min) * view.scale();
      q.rect = {s.x - size.x / 2, s.y - size.y / 2, size.x, size.y};
    }
    SDL_Texture* texture = chunk.image->image().texture.For(r, chunk.image->image().surface);
    if (!texture) continue;
    // An opaque layer at full alpha needs no blending.
    bool blend = !chunk.opaque || map.tint.a < 1;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    renderer->DrawSprite(*chunk.image, q);
  }
}

}  // namespace engine
