#include "engine/render/TileLayerCache.h"

#include <algorithm>
#include <cmath>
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
constexpr int kChunkCells = 64;

struct Chunk {
  int column = 0, row = 0;  // first cell (row from the top)
  int columns = 0, rows = 0;
  bool opaque = true;
  std::shared_ptr<Sprite> image;  // the assembled tiles; its texture is made at the first draw
};
}  // namespace

struct TileLayerCache::Impl {
  // What the chunks were built from.
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, std::string>> legend;
  float cellSize = 0;
  bool built = false;
  std::vector<Chunk> chunks;
  uint64_t builds = 0;

  bool Matches(const Tilemap& map) const {
    if (!built || map.rows != rows || map.cellSize != cellSize || map.legend.size() != legend.size()) return false;
    for (size_t i = 0; i < legend.size(); ++i)
      if (map.legend[i].symbol != legend[i].first || map.legend[i].sprite != legend[i].second) return false;
    return true;
  }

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

void TileLayerCache::Impl::Build(const Tilemap& map) {
  rows = map.rows;
  cellSize = map.cellSize;
  legend.clear();
  for (auto& k : map.legend) legend.emplace_back(k.symbol, k.sprite);
  built = true;
  chunks.clear();
  ++builds;

  std::vector<std::shared_ptr<Sprite>> sprites;
  for (auto& k : map.legend) sprites.push_back(TileSprite(map, k));
  // Cell pixels: the legend's largest tile, so tiles keep their detail.
  int cellPx = 1;
  for (auto& s : sprites)
    if (s) cellPx = std::max({cellPx, s->width(), s->height()});
  int width = map.width(), height = map.height();

  for (int r0 = 0; r0 < height; r0 += kChunkCells) {
    for (int c0 = 0; c0 < width; c0 += kChunkCells) {
      Chunk chunk{c0, r0, std::min(kChunkCells, width - c0), std::min(kChunkCells, height - r0), true, nullptr};
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, chunk.columns * cellPx, chunk.rows * cellPx, 32, kPixelFormat);
      if (!surface) continue;
      SDL_FillRect(surface, nullptr, 0);
      bool any = false;
      for (int r = 0; r < chunk.rows; ++r) {
        for (int c = 0; c < chunk.columns; ++c) {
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
      chunk.opaque = SurfaceOpaque(surface);
      chunk.image = std::make_shared<Sprite>(std::make_shared<Sprite::Image>(surface), 0, 0, surface->w, surface->h);
      chunks.push_back(std::move(chunk));
    }
  }
}

TileLayerCache::TileLayerCache() : impl_(std::make_unique<Impl>()) {}
TileLayerCache::~TileLayerCache() = default;
uint64_t TileLayerCache::buildCount() const { return impl_->builds; }

void TileLayerCache::Draw(const Tilemap& map, const WorldView& view) {
  if (!impl_->Matches(map)) impl_->Build(map);
  Renderer* renderer = view.renderer();
  if (!renderer || map.tint.a <= 0) return;
  Renderer::Impl& r = renderer->impl();
  // The layer's bottom-left corner sits at its object's position; row 0 is the top row.
  Vec2 origin = map.transform().position().xy();
  float cell = map.cellSize;
  int height = map.height();
  for (Chunk& chunk : impl_->chunks) {
    Vec2 min{origin.x + chunk.column * cell, origin.y + (height - chunk.row - chunk.rows) * cell};
    Vec2 max{min.x + chunk.columns * cell, min.y + chunk.rows * cell};
    Vec2 centre = (min + max) * 0.5f;
    if (!view.Visible(centre, (max - min).Length() * 0.5f)) continue;
    SDL_Texture* texture = chunk.image->image().texture.For(r, chunk.image->image().surface);
    if (!texture) continue;
    // An opaque layer at full alpha needs no blending: the cheaper copy in software.
    bool blend = !chunk.opaque || map.tint.a < 1;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    Quad q;
    q.tint = map.tint;
    q.angle = -view.roll();
    if (view.roll() == 0) {
      // Whole pixels on shared edges, so neighbouring chunks meet without seams.
      Vec2 a = view.ToScreen({min.x, max.y}), b = view.ToScreen({max.x, min.y});
      float x0 = std::round(a.x), y0 = std::round(a.y), x1 = std::round(b.x), y1 = std::round(b.y);
      q.rect = {x0, y0, x1 - x0, y1 - y0};
    } else {
      Vec2 s = view.ToScreen(centre);
      Vec2 size = (max - min) * view.scale();
      q.rect = {s.x - size.x / 2, s.y - size.y / 2, size.x, size.y};
    }
    renderer->DrawSprite(*chunk.image, q);
  }
}

}  // namespace engine
