/*
 * Paints the icon with fixed coordinates on a 256-unit grid and lets the canvas transform fit them
 * to the pixel size. Later shapes cover earlier ones, so the drawing order is part of the picture.
 */
#include "AppIcon.h"

#include <string>

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

namespace {

namespace pal = palette;
constexpr float kGrid = 256;

// One storey's floor plan: a walled square with a doorway gap.
void storey(Canvas& c, float x, float y, float size, Rgba floor) {
  c.fill(RoundedRect(x + 8, y + 10, size, size, 14), pal::shadow);
  c.fillOutlined(RoundedRect(x, y, size, size, 14), pal::wallTop, pal::outline, 5);
  c.fill(RoundedRect(x + 14, y + 14, size - 28, size - 28, 6), floor);
  // Painted over the right wall in the floor's colour to open the doorway. For size 120 it runs
  // from x + 103 to x + 123, past the wall's outer edge at x + 120.
  c.fill(RoundedRect(x + size - 17, y + size * 0.45f, 20, size * 0.22f, 3), floor);
}

Canvas icon(int pixels) {
  Canvas c(pixels, pixels);
  // For 16 pixels the factor is 0.0625, so the 240-unit panel becomes 15 pixels wide.
  const float s = static_cast<float>(pixels) / kGrid;
  c.scale(s, s);
  c.fill(RoundedRect(8, 8, 240, 240, 48),
         [](Point p) { return pal::uiPanelLight.lighter(0.08f).mix(pal::outline, p.y / kGrid); });
  storey(c, 112, 24, 120, pal::floorTileDark);
  storey(c, 68, 68, 120, pal::floorTile);
  storey(c, 24, 112, 120, pal::floorWood);
  // The player, seen from above, aiming right.
  c.fill(Capsule({84, 172}, {128, 172}, 12), pal::metalDark);
  c.fillOutlined(Circle({84, 172}, 26), pal::playerJacket, pal::outline, 5);
  c.fillOutlined(Circle({84, 172}, 14), pal::playerHair, pal::outline, 3);
  c.stroke(RoundedRect(8, 8, 240, 240, 48), pal::uiAccent, 6);
  return c;
}

}  // namespace

void generateAppIcon(AssetSink& sink) {
  for (int size : {16, 32, 48, 64, 128, 256})
    sink.png("sprites/icon/storeys_" + std::to_string(size) + ".png", icon(size), "desktop icon");
}

}  // namespace assetgen
