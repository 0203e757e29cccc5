/*
 * Draws the level's wall and floor tiles and its glass, bomb and arrow sprites from filled and
 * stroked shapes, then hands each finished canvas to the sink with a path and a description. Each
 * drawing function builds its own canvas and keeps nothing between calls. Later shapes cover
 * earlier ones, so the order of the fills is part of the picture. Marks that may cross a tile edge
 * go through fillWrapped, while shapes that stay inside or span the full width are filled
 * directly.
 */
#include "LevelSprites.h"

#include <cmath>

#include "Canvas.h"
#include "Palette.h"
#include "Prng.h"

namespace assetgen {

namespace {

namespace pal = palette;
constexpr int kTile = 32;

// Draws a shape at every offset that can reach into the tile, so marks that
// cross an edge come back on the other side and the tile repeats seamlessly.
void fillWrapped(Canvas& c, const Shape& s, Rgba colour) {
  // Offsets of -32, 0 and 32 on both axes give nine copies, enough while a mark reaches less than
  // one tile past an edge. A circle at x = 31.5 with radius 1 also lands at -0.5 and covers the
  // left edge.
  for (int dy = -kTile; dy <= kTile; dy += kTile)
    for (int dx = -kTile; dx <= kTile; dx += kTile) {
      c.save();
      c.translate(static_cast<float>(dx), static_cast<float>(dy));
      c.fill(s, colour);
      c.restore();
    }
}

void speckle(Canvas& c, std::uint64_t seed, int count, Rgba light, Rgba dark) {
  Prng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their values left to right, so x is drawn from the generator before y.
    const Point p{rng.range(0, kTile), rng.range(0, kTile)};
    const float r = rng.range(0.4f, 1.3f);
    fillWrapped(c, Circle(p, r), rng.unit() < 0.5f ? light : dark);
  }
}

Canvas wallTile() {
  Canvas c(kTile, kTile);
  c.fill(RoundedRect(0, 0, kTile, kTile, 0), pal::wall);
  for (int row = 0; row < 4; ++row) {
    const float y = static_cast<float>(row) * 8.0f;
    // Odd rows shift by 8, half the 16 pixel brick pitch. Their brick at x = 24 covers 25 to 39,
    // and the wrap brings its last 7 pixels back at the left edge.
    const float offset = (row % 2) ? 8.0f : 0.0f;
    for (int b = -1; b < 2; ++b) {
      const float x = offset + static_cast<float>(b) * 16.0f;
      fillWrapped(c, RoundedRect(x + 1, y + 1, 14, 6, 1.0f), pal::wallTop);
      fillWrapped(c, RoundedRect(x + 1.5f, y + 1, 13, 1.5f, 0.5f), pal::wallTop.lighter(0.12f));
    }
  }
  speckle(c, 7, 30, pal::wallTop.lighter(0.1f).withAlpha(0.5f), pal::wall.darker(0.3f).withAlpha(0.5f));
  return c;
}

Canvas concreteTile() {
  Canvas c(kTile, kTile);
  c.fill(RoundedRect(0, 0, kTile, kTile, 0), pal::concrete);
  speckle(c, 11, 70, pal::concrete.lighter(0.15f).withAlpha(0.6f), pal::concrete.darker(0.15f).withAlpha(0.6f));
  fillWrapped(c, Capsule({4, 21}, {11, 24}, 0.7f), pal::concrete.darker(0.25f));
  fillWrapped(c, Capsule({11, 24}, {15, 23}, 0.6f), pal::concrete.darker(0.25f));
  return c;
}

Canvas woodTile() {
  Canvas c(kTile, kTile);
  Prng rng(23);
  for (int row = 0; row < 4; ++row) {
    const float y = static_cast<float>(row) * 8.0f;
    const Rgba plank = pal::floorWood.mix(pal::woodLight, rng.range(0, 0.4f)).darker(rng.range(0, 0.12f));
    c.fill(RoundedRect(0, y, kTile, 8, 0), plank);
    for (int g = 0; g < 2; ++g) {
      // Grain stays 2 to 6 pixels below the plank's top, so the next plank's fill does not cover
      // it and only the left and right edges need the wrap.
      const float gy = y + rng.range(2, 6);
      fillWrapped(c, Capsule({rng.range(-4, 16), gy}, {rng.range(18, 36), gy}, 0.5f), plank.darker(0.15f));
    }
    c.fill(RoundedRect(0, y + 7.2f, kTile, 0.8f, 0), pal::woodDark);
    const float seam = (row % 2) ? 20.0f : 6.0f;
    c.fill(RoundedRect(seam, y, 0.8f, 8, 0), pal::woodDark);
  }
  return c;
}

Canvas floorTiles() {
  Canvas c(kTile, kTile);
  // This darker base is the grout. Each 14.8 square sits 0.6 inside its 16 pixel cell, leaving
  // gaps of 1.2, also between neighbouring copies of the tile.
  c.fill(RoundedRect(0, 0, kTile, kTile, 0), pal::floorTile.darker(0.35f));
  for (int ty = 0; ty < 2; ++ty)
    for (int tx = 0; tx < 2; ++tx) {
      const Rgba colour = ((tx + ty) % 2) ? pal::floorTileDark : pal::floorTile;
      c.fill(
          RoundedRect(static_cast<float>(tx) * 16.0f + 0.6f, static_cast<float>(ty) * 16.0f + 0.6f, 14.8f, 14.8f, 1.2f),
          colour);
      c.fill(
          RoundedRect(static_cast<float>(tx) * 16.0f + 2.0f, static_cast<float>(ty) * 16.0f + 2.0f, 6.0f, 1.2f, 0.6f),
          colour.lighter(0.25f));
    }
  return c;
}

Canvas glassWhole() {
  Canvas c(kTile, kTile);
  c.fill(RoundedRect(0, 0, kTile, kTile, 0), pal::glass);
  c.stroke(RoundedRect(0, 0, kTile, kTile, 0), pal::glassEdge, 1.5f);
  c.fill(Polygon({{6, 26}, {10, 26}, {26, 6}, {22, 6}}), pal::white.withAlpha(0.35f));
  c.fill(Polygon({{12, 28}, {14, 28}, {28, 12}, {26, 12}}), pal::white.withAlpha(0.25f));
  return c;
}

Canvas glassBroken() {
  Canvas c(kTile, kTile);
  Prng rng(41);
  // Jagged remains along the frame and shards on the floor.
  c.fill(Polygon({{0, 0}, {11, 0}, {5, 5}, {0, 9}}), pal::glass);
  c.fill(Polygon({{32, 32}, {20, 32}, {26, 26}, {32, 21}}), pal::glass);
  c.fill(Polygon({{32, 0}, {32, 8}, {27, 3}}), pal::glass);
  for (int i = 0; i < 9; ++i) {
    const Point p{rng.range(5, 27), rng.range(5, 27)};
    const float s = rng.range(1.2f, 3.0f);
    const float a = rng.range(0, 6.28f);
    // Corners lie at 0, 2.2 and 4 radians from angle a, the last at 0.6 of the radius for an
    // uneven splinter. With p within 5 to 27 and s at most 3, corners stay within 2 to 30 and need
    // no wrapping.
    Polygon shard({{p.x + s * std::cos(a), p.y + s * std::sin(a)},
                   {p.x + s * std::cos(a + 2.2f), p.y + s * std::sin(a + 2.2f)},
                   {p.x + 0.6f * s * std::cos(a + 4.0f), p.y + 0.6f * s * std::sin(a + 4.0f)}});
    c.fill(shard, pal::glassEdge.withAlpha(0.75f));
  }
  c.stroke(RoundedRect(0, 0, kTile, kTile, 0), pal::glassEdge.withAlpha(0.5f), 1.0f);
  return c;
}

Canvas bomb() {
  Canvas c(kTile, kTile);
  for (int i = 0; i < 3; ++i) {
    const float y = 5.0f + static_cast<float>(i) * 7.5f;
    c.fillOutlined(RoundedRect(3, y, 26, 7, 3.0f), pal::danger, pal::outline, 1.0f);
    c.fill(RoundedRect(5, y + 1.2f, 22, 1.5f, 0.7f), pal::danger.lighter(0.35f));
  }
  // Both bands run from y = 4 to 28, one pixel past the sticks at 5 and 27, and must be drawn
  // after them to lie on top.
  c.fillOutlined(RoundedRect(7, 4, 3, 24, 0.5f), pal::outline.lighter(0.25f), pal::outline, 0.8f);
  c.fillOutlined(RoundedRect(22, 4, 3, 24, 0.5f), pal::outline.lighter(0.25f), pal::outline, 0.8f);
  c.fillOutlined(RoundedRect(10.5f, 10, 11, 12, 1.5f), pal::outline.lighter(0.1f), pal::outline, 1.0f);
  c.fill(RoundedRect(12, 12, 8, 5, 0.8f), Rgba::hex(0x1e3a1e));
  c.fill(RoundedRect(12.8f, 13, 2.5f, 3, 0.3f), Rgba::hex(0x7dff6a));
  c.fill(RoundedRect(16.8f, 13, 2.5f, 3, 0.3f), Rgba::hex(0x7dff6a));
  c.fill(Circle({16, 19.5f}, 1.3f), pal::danger.lighter(0.3f));
  c.stroke(Ring({28, 4}, 3.0f, 1.0f, 90, 250), Rgba::hex(0x2f6fdf), 1.0f);
  return c;
}

Canvas objectiveArrow() {
  Canvas c(kTile, kTile);
  const Polygon arrow({{4, 11}, {17, 11}, {17, 5}, {29, 16}, {17, 27}, {17, 21}, {4, 21}});
  // The arrow spans y = 5 to 27, so the mix factor runs from 0 to 1 and is 0.5 at y = 16. mix does
  // not clamp, so these numbers must follow the outline's points.
  c.fill(arrow, [](Point p) { return pal::gold.mix(pal::goldDark, (p.y - 5) / 22.0f); });
  c.stroke(arrow, pal::outline, 1.5f);
  return c;
}

}  // namespace

void generateLevelSprites(AssetSink& sink) {
  sink.png("sprites/tiles/wall.png", wallTile(), "wall tile");
  sink.png("sprites/tiles/floor_concrete.png", concreteTile(), "floor tile, concrete");
  sink.png("sprites/tiles/floor_wood.png", woodTile(), "floor tile, wooden planks");
  sink.png("sprites/tiles/floor_tiles.png", floorTiles(), "floor tile, ceramic tiles");
  sink.png("sprites/props/glass.png", glassWhole(), "glass pane, whole");
  sink.png("sprites/props/glass_broken.png", glassBroken(), "glass pane, broken");
  sink.png("sprites/props/bomb.png", bomb(), "countdown bomb");
  sink.png("sprites/props/objectiveArrow.png", objectiveArrow(), "objective pointer, pointing +x");
}

}  // namespace assetgen
