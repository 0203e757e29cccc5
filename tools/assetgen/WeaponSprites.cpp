/*
 * Paints five weapons, each as a side view and a top view, and passes the pictures to the sink as
 * PNG sprites. One plain function per picture draws on a canvas whose size generateWeaponSprites
 * chooses, so the fixed coordinates in the side functions assume 64x32 and those in the top
 * functions 32x16. Later shapes cover earlier ones, and neighbouring parts overlap slightly so
 * that no gap opens at the joints.
 */
#include "WeaponSprites.h"

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

namespace {

namespace pal = palette;
// Outline width of the main parts; smaller ones take 0.8 to 1.0 so the dark line does not swamp
// them.
constexpr float kLine = 1.2f;

void sidePistol(Canvas& c) {
  c.fillOutlined(Polygon({{20, 14}, {29, 14}, {27, 27}, {18, 27}}), pal::metalDark, pal::outline, kLine);
  c.stroke(Ring({31, 17}, 3.5f, 1.6f, 0, 180), pal::outline, 1.6f);
  c.fillOutlined(RoundedRect(16, 8, 34, 8, 1.5f), pal::metal, pal::outline, kLine);
  c.fill(RoundedRect(18, 9.5f, 30, 1.8f, 0.8f), pal::metalLight);
  for (int i = 0; i < 4; ++i)
    c.fill(RoundedRect(19.0f + 2.2f * static_cast<float>(i), 11.5f, 1.0f, 3.0f, 0.3f), pal::metalDark);
}

// Parts overlap along x: the body ends at 39 and the next piece starts at 38, that one ends at 56
// and the last starts at 54. It ends at 63, just inside the 64 px canvas, so lengthening a part
// means moving what follows.
void sideRifle(Canvas& c) {
  c.fillOutlined(Polygon({{2, 12}, {16, 13}, {18, 19}, {3, 23}}), pal::wood, pal::outline, kLine);
  c.fillOutlined(RoundedRect(15, 10, 24, 9, 1.5f), pal::metal, pal::outline, kLine);
  c.fillOutlined(Polygon({{28, 18}, {33, 18}, {36, 29}, {31, 30}}), pal::metalDark, pal::outline, kLine);
  c.fillOutlined(Polygon({{20, 18}, {25, 18}, {23, 26}, {19, 26}}), pal::woodDark, pal::outline, kLine);
  c.fillOutlined(RoundedRect(38, 11, 18, 5, 1.0f), pal::woodLight, pal::outline, kLine);
  c.fillOutlined(RoundedRect(54, 12, 9, 2.8f, 0.8f), pal::metalDark, pal::outline, 1.0f);
  c.fillOutlined(RoundedRect(24, 7, 8, 3.5f, 1.0f), pal::metalDark, pal::outline, 1.0f);
  c.fill(RoundedRect(17, 11.5f, 20, 1.6f, 0.8f), pal::metalLight);
}

void sideShotgun(Canvas& c) {
  c.fillOutlined(Polygon({{1, 13}, {17, 13}, {19, 18}, {2, 24}}), pal::woodDark, pal::outline, kLine);
  c.fillOutlined(RoundedRect(16, 11, 14, 8, 1.5f), pal::metal, pal::outline, kLine);
  c.fillOutlined(RoundedRect(28, 11, 35, 4, 1.0f), pal::metalDark, pal::outline, kLine);
  c.fillOutlined(RoundedRect(30, 15, 30, 3.4f, 1.0f), pal::metal, pal::outline, 1.0f);
  // Painted after the two long tubes so that it lies across them; the four grooves start at x 38,
  // 41, 44 and 47 and stay within its span of 36 to 50.
  c.fillOutlined(RoundedRect(36, 14, 14, 6, 2.0f), pal::wood, pal::outline, kLine);
  for (int i = 0; i < 4; ++i)
    c.fill(RoundedRect(38.0f + 3.0f * static_cast<float>(i), 15.0f, 1.2f, 4.0f, 0.4f), pal::woodDark);
  c.stroke(Ring({22, 19}, 3.0f, 1.5f, 0, 180), pal::outline, 1.5f);
}

void sideBat(Canvas& c) {
  // The shape mirrors around y 16, and its y range of 10.5 to 21.5 keeps the blend factor between
  // about 0.04 and 0.96.
  c.fillOutlined(
      Polygon({{6, 14.5f}, {30, 13}, {62, 10.5f}, {62, 21.5f}, {30, 19}, {6, 17.5f}}),
      [](Point p) { return pal::woodLight.mix(pal::wood, (p.y - 10) / 12.0f); }, pal::outline, kLine);
  c.fillOutlined(RoundedRect(2, 12, 5, 8, 2.0f), pal::woodDark, pal::outline, kLine);
  c.fill(RoundedRect(8, 14.3f, 12, 3.4f, 1.0f), pal::outline.lighter(0.15f));
}

void sideKnife(Canvas& c) {
  c.fillOutlined(RoundedRect(8, 13, 20, 7, 3.0f), pal::outline.lighter(0.2f), pal::outline, kLine);
  c.fillOutlined(RoundedRect(27, 10, 3.5f, 13, 1.2f), pal::metalDark, pal::outline, 1.0f);
  c.fillOutlined(
      Polygon({{30, 13}, {52, 13}, {60, 15.5f}, {52, 19.5f}, {30, 20}}),
      [](Point p) { return pal::metalLight.mix(pal::metal, (p.y - 13) / 7.0f); }, pal::outline, kLine);
  c.fill(Capsule({32, 15}, {52, 15}, 0.9f), pal::white.withAlpha(0.7f));
  for (int i = 0; i < 3; ++i) c.fill(Circle({13.0f + 5.0f * static_cast<float>(i), 16.5f}, 1.0f), pal::metalLight);
}

// The top views are laid out around y 8, the middle of the 16 px high canvas; here 5.5 plus half
// of 5. A part added off that line would make the weapon look lopsided.
void topPistol(Canvas& c) {
  c.fillOutlined(RoundedRect(9, 5.5f, 18, 5, 1.2f), pal::metal, pal::outline, kLine);
  c.fill(RoundedRect(10.5f, 7.2f, 15, 1.6f, 0.6f), pal::metalLight);
  c.fillOutlined(RoundedRect(5, 6, 5, 4, 1.0f), pal::metalDark, pal::outline, 1.0f);
}

void topRifle(Canvas& c) {
  c.fillOutlined(RoundedRect(1, 5, 8, 6, 1.5f), pal::wood, pal::outline, kLine);
  c.fillOutlined(RoundedRect(8, 5.5f, 12, 5, 1.0f), pal::metal, pal::outline, kLine);
  c.fillOutlined(RoundedRect(19, 6, 8, 4, 1.0f), pal::woodLight, pal::outline, 1.0f);
  c.fillOutlined(RoundedRect(26, 7, 6, 2, 0.6f), pal::metalDark, pal::outline, 0.8f);
}

void topShotgun(Canvas& c) {
  c.fillOutlined(RoundedRect(1, 4.5f, 8, 7, 2.0f), pal::woodDark, pal::outline, kLine);
  c.fillOutlined(RoundedRect(8, 5, 8, 6, 1.0f), pal::metal, pal::outline, kLine);
  c.fillOutlined(RoundedRect(15, 5.5f, 17, 2.6f, 0.8f), pal::metalDark, pal::outline, 0.9f);
  c.fillOutlined(RoundedRect(15, 8, 17, 2.6f, 0.8f), pal::metalDark, pal::outline, 0.9f);
  // Comes last so that it lies across both tubes, which meet at about y 8.
  c.fillOutlined(RoundedRect(18, 4.5f, 7, 7, 1.5f), pal::wood, pal::outline, 1.0f);
}

void topBat(Canvas& c) {
  c.fillOutlined(Polygon({{3, 7}, {14, 6.5f}, {31, 4.5f}, {31, 11.5f}, {14, 9.5f}, {3, 9}}), pal::woodLight,
                 pal::outline, kLine);
  c.fillOutlined(Circle({2.5f, 8}, 2.2f), pal::woodDark, pal::outline, 1.0f);
}

void topKnife(Canvas& c) {
  c.fillOutlined(RoundedRect(4, 6, 10, 4, 1.8f), pal::outline.lighter(0.2f), pal::outline, kLine);
  c.fillOutlined(RoundedRect(13.5f, 4.5f, 2, 7, 0.8f), pal::metalDark, pal::outline, 0.8f);
  c.fillOutlined(Polygon({{15.5f, 6.2f}, {26, 6.5f}, {30, 8}, {26, 9.5f}, {15.5f, 9.8f}}), pal::metalLight,
                 pal::outline, 1.0f);
}

}  // namespace

void generateWeaponSprites(AssetSink& sink) {
  // One row per weapon ties a name to its two painters. The name also becomes part of the file
  // names, so bat yields bat_side.png and bat_top.png, and renaming a row renames the output.
  struct Kind {
    const char* name;
    void (*side)(Canvas&);
    void (*top)(Canvas&);
  };
  const Kind kinds[] = {{"pistol", sidePistol, topPistol},
                        {"rifle", sideRifle, topRifle},
                        {"shotgun", sideShotgun, topShotgun},
                        {"bat", sideBat, topBat},
                        {"knife", sideKnife, topKnife}};
  for (const Kind& k : kinds) {
    // A fresh canvas for each picture, so nothing from one weapon shows in the next.
    Canvas side(64, 32);
    k.side(side);
    sink.png(std::string("sprites/weapons/") + k.name + "_side.png", side, std::string(k.name) + ", side view (shop)");
    Canvas top(32, 16);
    k.top(top);
    sink.png(std::string("sprites/weapons/") + k.name + "_top.png", top,
             std::string(k.name) + ", top view (held, on the floor)");
  }
}

}  // namespace assetgen
