// Tilemap: one layer of square tiles laid out by rows of characters.
//   { "type": "Tilemap", "rows": ["#####", "#...#", "#####"],
//     "legend": [ { "symbol": "#", "sprite": "@sprites/tiles/wall.png", "solid": true },
//                 { "symbol": ".", "sprite": "@sprites/tiles/floor.png" } ],
//     "tint": [1, 1, 1, 1], "sortingOrder": -10 }
// Row 0 is the top row. The layer's bottom-left corner sits at its
// object's position; a tile is cellSize world units across. Solid tiles
// become merged static wall colliders (tagged "Wall") and shape the nav
// mesh; the renderer draws the layer, coloured by its tint.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct TileKind {
  std::string symbol;  // one character
  std::string sprite;  // "@sprites/…" (kept as a name: the renderer loads it)
  bool solid = false;
  void Describe(Fields& f) {
    f("symbol", symbol);
    f("sprite", sprite);
    f("solid", solid);
  }
};

// An axis-aligned rectangle in world units.
struct Rect {
  Vec2 min, max;
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool operator==(const Rect&) const = default;
};

class Tilemap : public Component {
 public:
  std::vector<std::string> rows;  // at most kMaxRows of at most kMaxColumns
  std::vector<TileKind> legend;
  float cellSize = 1;
  Rgba tint = Rgba::White();
  int sortingOrder = 0;

  void Describe(Fields& f) override {
    f("rows", rows, Field::NonEmpty);
    f("legend", legend, Field::NonEmpty);
    f("cellSize", cellSize, Range{0.01, 100});
    f("tint", tint);
    f("sortingOrder", sortingOrder);
  }

  int width() const;  // columns of the longest row
  int height() const { return static_cast<int>(rows.size()); }
  // The symbol at a cell (column from the left, row from the top); ' ' outside.
  char At(int column, int row) const;
  const TileKind* KindAt(int column, int row) const;
  bool IsSolid(int column, int row) const;
  Vec2 CellCenter(int column, int row) const;
  // The whole layer in world units.
  Rect Bounds() const;
  // Solid tiles merged into few rectangles (rows of runs, then equal runs
  // stacked), so moving bodies do not snag on tile seams.
  std::vector<Rect> SolidRects() const;
  // Problems with the legend, cell size or size ("symbol '#' is listed
  // twice"); empty when sound. A symbol the legend lacks is an empty cell.
  std::vector<std::string> Validate() const;
  void CheckContent(std::vector<std::string>& problems) const override;

  // Layers larger than this are refused: walls, nav mesh and the cached
  // layer texture all grow with the tile count.
  static constexpr int kMaxColumns = 256;
  static constexpr int kMaxRows = 256;
  static constexpr float kMaxExtent = 1e4f;  // world units across
};

}  // namespace engine
