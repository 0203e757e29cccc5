// The stress level the physics and navigation benchmarks share: 40×40
// tiles, the outer ring (156 tiles) and four interior bars of 11 — 200
// wall tiles. Row 0 is the top row; '#' is a wall.
#pragma once

#include <string>
#include <vector>

namespace bench {

inline constexpr int kStressLevelSize = 40;

inline std::vector<std::string> StressLevelRows() {
  constexpr int n = kStressLevelSize;
  std::vector<std::string> rows(n, std::string(n, '.'));
  for (int i = 0; i < n; ++i) rows[0][i] = rows[n - 1][i] = rows[i][0] = rows[i][n - 1] = '#';
  for (int i = 0; i < 11; ++i) {
    rows[10][5 + i] = '#';
    rows[28][22 + i] = '#';
    rows[6 + i][30] = '#';
    rows[20 + i][12] = '#';
  }
  return rows;
}

}  // namespace bench
