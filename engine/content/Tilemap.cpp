/*
 * Reads a grid of characters as tiles and derives world geometry from it. KindAt turns a cell's
 * character into a legend entry, IsSolid asks that entry, and SolidRects merges the solid cells
 * into rectangles. Rows count down from the top while world y grows up from the transform's
 * position, so the conversions flip the row. Validate gathers problems instead of stopping at the
 * first, and CheckContent adds them to the caller's list.
 */
#include "engine/content/Tilemap.h"

#include <algorithm>
#include <map>

#include "engine/content/Assets.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

int Tilemap::width() const {
  size_t w = 0;
  for (auto& r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

char Tilemap::At(int column, int row) const {
  // Rows may differ in length, so a cell past the end of a short row reads as blank, like one
  // outside the layer.
  if (row < 0 || row >= height() || column < 0) return ' ';
  const std::string& r = rows[static_cast<size_t>(row)];
  return column < static_cast<int>(r.size()) ? r[static_cast<size_t>(column)] : ' ';
}

const TileKind* Tilemap::KindAt(int column, int row) const {
  char c = At(column, row);
  for (auto& k : legend)
    if (k.symbol.size() == 1 && k.symbol[0] == c) return &k;
  return nullptr;
}

bool Tilemap::IsSolid(int column, int row) const {
  const TileKind* k = KindAt(column, row);
  return k && k->solid;
}

// With height 3, cellSize 1 and the origin at (0, 0), row 0 has its centre at y = 2.5 and row 2 at
// y = 0.5.
Vec2 Tilemap::CellCenter(int column, int row) const {
  Vec2 origin = transform().position().xy();
  return {origin.x + (static_cast<float>(column) + 0.5f) * cellSize,
          origin.y + (static_cast<float>(height() - 1 - row) + 0.5f) * cellSize};
}

Rect Tilemap::Bounds() const {
  Vec2 origin = transform().position().xy();
  return {origin, origin + Vec2{static_cast<float>(width()) * cellSize, static_cast<float>(height()) * cellSize}};
}

std::vector<Rect> Tilemap::SolidRects() const {
  // Runs of solid tiles per row; a run identical to one in the row above
  // extends that rectangle downwards.
  struct Open {
    int x0, x1, rowTop, rowBottom;
  };
  // open holds the rectangles that reach the previous row, done those that can grow no further.
  // For "#####", "#...#", "#####" no run repeats the one above it, so four rectangles come out:
  // the top row, two side cells and the bottom row.
  std::vector<Open> done, open;
  for (int row = 0; row < height(); ++row) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width();) {
      if (!IsSolid(x, row)) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width() && IsSolid(x, row)) ++x;
      runs.emplace_back(start, x);
    }
    std::vector<Open> next;
    for (auto [a, b] : runs) {
      // The lambda captures copies: clang 14 cannot capture structured bindings.
      auto it =
          std::find_if(open.begin(), open.end(), [x0 = a, x1 = b](const Open& o) { return o.x0 == x0 && o.x1 == x1; });
      if (it != open.end()) {
        it->rowBottom = row;
        next.push_back(*it);
        // Taking the matched rectangle out means that what is left in open after the row was not
        // continued and can be closed. The copy into next must come first, because erase
        // invalidates the iterator.
        open.erase(it);
      } else {
        next.push_back({a, b, row, row});
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  Vec2 origin = transform().position().xy();
  std::vector<Rect> out;
  for (auto& o : done) {
    float left = origin.x + static_cast<float>(o.x0) * cellSize;
    float right = origin.x + static_cast<float>(o.x1) * cellSize;
    float top = origin.y + static_cast<float>(height() - o.rowTop) * cellSize;
    // rowBottom is inclusive, hence the extra -1: a rectangle covering only row 0 of 3 spans y
    // from 2 to 3 cells.
    float bottom = origin.y + static_cast<float>(height() - 1 - o.rowBottom) * cellSize;
    out.push_back({{left, bottom}, {right, top}});
  }
  return out;
}

std::vector<std::string> Tilemap::Validate() const {
  std::vector<std::string> problems;
  // Written as a negation so that NaN is refused too.
  if (!(cellSize > 0)) problems.push_back("cellSize must be greater than 0");
  if (height() > kMaxRows || width() > kMaxColumns)
    problems.push_back("the layer is " + std::to_string(width()) + " × " + std::to_string(height()) +
                       " tiles; at most " + std::to_string(kMaxColumns) + " × " + std::to_string(kMaxRows) +
                       " are allowed");
  else if (static_cast<float>(std::max(width(), height())) * cellSize > kMaxExtent)
    problems.push_back("the layer is more than " + std::to_string(static_cast<int>(kMaxExtent)) + " units across");
  std::map<char, int> seen;
  for (auto& k : legend) {
    if (k.symbol.size() != 1) {
      problems.push_back("legend symbol '" + k.symbol + "' must be one character");
      continue;
    }
    // Comparing with exactly 2 reports a symbol once, even if it is listed three times.
    if (++seen[k.symbol[0]] == 2) problems.push_back("symbol '" + k.symbol + "' is listed twice");
    std::string outside;
    if (k.sprite.empty()) continue;
    if (k.sprite.size() < 2 || k.sprite[0] != '@')
      problems.push_back("symbol '" + k.symbol + "': expected a sprite name \"@sprites/…\"");
    else if (!Assets::Inside(k.sprite.substr(1), outside)) problems.push_back("symbol '" + k.symbol + "': " + outside);
  }
  return problems;
}

void Tilemap::CheckContent(std::vector<std::string>& problems) const {
  for (auto& p : Validate()) problems.push_back(p);
}

namespace {
const Registration registration("engine", [] { TypeRegistry::Register<Tilemap>("Tilemap"); });
}  // namespace

}  // namespace engine
