/*
 * Paints the shop pictures and dialogue portraits, one function per picture apart from portrait,
 * which covers two. Each function makes its own canvas, layers shapes from back to front in pixel
 * coordinates from the top left corner, and returns it; generateIconSprites pairs the result with
 * a path and a description. Pictures with a tilted or reused part set a transform between save and
 * restore, so that it does not leak into later shapes. As y grows downwards, positive angles turn
 * clockwise on screen.
 */
#include "IconSprites.h"

#include <cmath>

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

namespace {

namespace pal = palette;
// Main outline width of the 64x64 pictures; smaller parts use thinner literals so that the outline
// does not swamp them.
constexpr float kLine = 2.5f;
constexpr float kPi = 3.14159265358979f;

// Three streaks at y = 20, 30 and 40 lie behind the bolt, which is painted over their right ends.
Canvas speed() {
  Canvas c(64, 64);
  for (int i = 0; i < 3; ++i)
    c.fill(Capsule({4, 20.0f + static_cast<float>(i * 10)}, {18, 20.0f + static_cast<float>(i * 10)}, 3.0f),
           pal::uiAccent);
  c.fillOutlined(Polygon({{36, 4}, {18, 36}, {31, 36}, {24, 60}, {48, 24}, {34, 24}, {44, 4}}), pal::gold, pal::outline,
                 kLine);
  return c;
}

Canvas hp() {
  Canvas c(64, 64);
  // Kept in a variable because the fill and the later stroke must use the same points. Stroking
  // after the highlight keeps the outline on top if the highlight is moved.
  const Polygon heart({{32, 56},
                       {8, 32},
                       {6, 22},
                       {10, 13},
                       {19, 9},
                       {27, 11},
                       {32, 17},
                       {37, 11},
                       {45, 9},
                       {54, 13},
                       {58, 22},
                       {56, 32}});
  c.fill(heart, pal::danger);
  c.fill(Circle({20, 22}, 5), pal::danger.lighter(0.35f));
  c.stroke(heart, pal::outline, kLine);
  // Two bars of equal length, 18, cross at their middles in (32, 33).
  c.fill(Capsule({32, 24}, {32, 42}, 5), pal::white);
  c.fill(Capsule({23, 33}, {41, 33}, 5), pal::white);
  return c;
}

Canvas vision() {
  Canvas c(64, 64);
  // The points mirror each other about x = 32 and y = 32, so the iris at the centre sits evenly
  // between the lids. Move points in pairs to keep that.
  const Polygon eye({{2, 32}, {14, 20}, {32, 15}, {50, 20}, {62, 32}, {50, 44}, {32, 49}, {14, 44}});
  c.fillOutlined(eye, pal::offWhite, pal::outline, kLine);
  c.fillOutlined(Circle({32, 32}, 12), pal::uiAccent, pal::outline, 2.0f);
  c.fill(Circle({32, 32}, 5.5f), pal::outline);
  c.fill(Circle({28, 28}, 2.5f), pal::white);
  return c;
}

Canvas wallet() {
  Canvas c(64, 64);
  // The coins come before the wallet, whose top edge at y = 20 hides their lower parts: the right
  // coin reaches down to 26 and the left one to 22.
  c.fillOutlined(Circle({40, 16}, 10), pal::gold, pal::outline, 2.0f);
  c.fillOutlined(Circle({26, 13}, 9), pal::gold, pal::outline, 2.0f);
  c.fillOutlined(RoundedRect(4, 20, 54, 38, 7), pal::woodDark, pal::outline, kLine);
  c.fill(RoundedRect(8, 24, 46, 4, 2), pal::wood);
  // The flap ends at x = 60, 2 beyond the wallet's right edge at 58, so it reads as a strap folded
  // over the side.
  c.fillOutlined(RoundedRect(38, 32, 22, 14, 4), pal::wood, pal::outline, 2.0f);
  c.fill(Circle({46, 39}, 3), pal::gold);
  return c;
}

Canvas comboTime() {
  Canvas c(64, 64);
  c.fillOutlined(RoundedRect(26, 2, 12, 8, 2), pal::metal, pal::outline, 2.0f);
  c.fillOutlined(Circle({32, 36}, 25), pal::offWhite, pal::outline, kLine + 0.5f);
  // The wedge is laid on the dial before the ticks and hands, so it tints the face without dulling
  // them.
  c.fill(Polygon({{32, 36}, {32, 14}, {49, 24}}), pal::uiAccent.withAlpha(0.6f));
  for (int i = 0; i < 12; ++i) {
    // Steps of 30 degrees on a radius of 19 around the dial centre, beginning at the right: i = 3
    // gives (32, 55), the bottom tick.
    const float a = static_cast<float>(i) * kPi / 6.0f;
    c.fill(Circle({32 + 19 * std::cos(a), 36 + 19 * std::sin(a)}, 1.5f), pal::outline);
  }
  c.fill(Capsule({32, 36}, {32, 20}, 3.0f), pal::outline);
  c.fill(Capsule({32, 36}, {42, 41}, 3.0f), pal::danger);
  // Covers the joint where both hands start.
  c.fill(Circle({32, 36}, 3), pal::outline);
  return c;
}

Canvas meleeCooldown() {
  Canvas c(64, 64);
  // The angles run past a full turn: 200 to 500 asks for a sweep of 300 degrees, which leaves 140
  // to 200 open.
  c.stroke(Ring({32, 32}, 25, 5, 200, 500), pal::uiAccent, 5);
  c.fill(Polygon({{52, 40}, {62, 28}, {48, 26}}), pal::uiAccent);
  c.save();
  // Move first, then turn: the bat is described lying along x about its own middle, and -45
  // degrees points its thick +x end to the upper right.
  c.translate(32, 32);
  c.rotate(-45);
  c.fillOutlined(Polygon({{-22, -2}, {-6, -3}, {22, -6}, {22, 6}, {-6, 3}, {-22, 2}}), pal::woodLight, pal::outline,
                 2.0f);
  c.fillOutlined(Circle({-23, 0}, 3.5f), pal::woodDark, pal::outline, 1.5f);
  c.restore();
  return c;
}

Canvas bandana() {
  Canvas c(64, 64);
  const Rgba red = Rgba::hex(0xd8342c);
  // The two tails go down first, in darker reds than the band, so that the band and the knot cover
  // the ends where they are tied.
  c.fillOutlined(Polygon({{40, 28}, {60, 44}, {54, 50}, {38, 34}}), red.darker(0.2f), pal::outline, 2.0f);
  c.fillOutlined(Polygon({{40, 30}, {50, 56}, {42, 58}, {36, 34}}), red.darker(0.1f), pal::outline, 2.0f);
  c.fillOutlined(Polygon({{4, 24}, {30, 14}, {58, 20}, {56, 34}, {30, 28}, {6, 38}}), red, pal::outline, kLine);
  c.fillOutlined(Circle({40, 30}, 6), red.darker(0.15f), pal::outline, 2.0f);
  // The dots follow the bend of the band. With i from 0 to 4, x goes up by 9 from 12 while y is
  // 27, 25, 23, 24, 26.
  for (int i = 0; i < 5; ++i)
    c.fill(
        Circle({12.0f + static_cast<float>(i * 9), 27.0f - static_cast<float>(i < 3 ? i * 2 : (4 - i) * 2 + 1)}, 1.6f),
        pal::white);
  return c;
}

// A counter display showing a row of rounds and a digit-like tally.
Canvas roundCounter() {
  Canvas c(64, 64);
  c.fillOutlined(RoundedRect(4, 12, 56, 40, 6), pal::metal.darker(0.35f), pal::outline, kLine);
  c.fill(RoundedRect(9, 17, 46, 14, 3), pal::outline);
  // Four cells of width 7 start at x = 12, 23, 34 and 45, so the last ends at 52, inside the dark
  // window that ends at 55.
  for (int i = 0; i < 4; ++i) c.fill(RoundedRect(12.0f + static_cast<float>(i * 11), 20, 7, 8, 1.5f), pal::uiAccent);
  // A pitch of 9 and a width of 6 leave gaps of 3 between the rounds; the fifth ends at x = 52.
  for (int i = 0; i < 5; ++i)
    c.fillOutlined(RoundedRect(10.0f + static_cast<float>(i * 9), 36, 6, 12, 2), pal::brass, pal::outline, 1.2f);
  return c;
}

// A clenched fist seen from the front: four knuckles over the thumb.
Canvas bareHands() {
  Canvas c(64, 64);
  // The palm comes first because the fingers overlap its top, from y = 30 to 34, and the thumb
  // lies across both.
  c.fillOutlined(RoundedRect(14, 30, 36, 28, 8), pal::skinShade, pal::outline, kLine);
  // Fingers are 11 wide at a pitch of 10, so each overlaps the one before by 1 and their outlines
  // merge into one line.
  for (int i = 0; i < 4; ++i)
    c.fillOutlined(RoundedRect(12.0f + static_cast<float>(i * 10), 10, 11, 24, 5), pal::skin, pal::outline, 2.0f);
  c.fillOutlined(Capsule({16, 40}, {40, 36}, 6.0f), pal::skin, pal::outline, 2.0f);
  return c;
}

// A round from the side for the special bullet pictures, tip at +x.
void drawRound(Canvas& c, Point at, Rgba tip) {
  c.save();
  c.translate(at.x, at.y);
  c.scale(1.5f, 1.5f);
  c.fillOutlined(RoundedRect(-14, -6, 16, 12, 2), pal::brass, pal::outline, 1.6f);
  c.fill(RoundedRect(-12, -4, 12, 2.5f, 1), pal::brassLight);
  // The tip begins at x = 1 while the case ends at 2, so the overlap leaves no gap between them.
  c.fillOutlined(Polygon({{1, -6}, {9, -5}, {15, 0}, {9, 5}, {1, 6}}), tip, pal::outline, 1.6f);
  c.restore();
}

Canvas ricochet() {
  // The trail comes in, bounces off a wall at the top and goes on.
  Canvas c(64, 64);
  c.fill(RoundedRect(2, 2, 60, 5, 1.5f), pal::metal);
  // Both parts of the trail meet at (26, 9), just under the wall. The outgoing part is less
  // transparent, so the eye follows it towards the round.
  c.fill(Capsule({6, 58}, {26, 9}, 3.0f), pal::bulletRicochet.withAlpha(0.45f));
  c.fill(Capsule({26, 9}, {38, 27}, 3.0f), pal::bulletRicochet.withAlpha(0.7f));
  for (int i = 0; i < 5; ++i) {
    // The sparks point at 20, 55, 90, 125 and 160 degrees, all downwards and so away from the
    // wall.
    const float a = (20.0f + static_cast<float>(i) * 35.0f) * kPi / 180.0f;
    c.fill(Capsule({26 + 4 * std::cos(a), 9 + 4 * std::sin(a)}, {26 + 9 * std::cos(a), 9 + 9 * std::sin(a)}, 1.8f),
           pal::brassLight);
  }
  c.save();
  c.translate(42, 36);
  // Matches the outgoing trail, which runs 12 across and 18 down: its angle is about 56 degrees.
  // Change this along with the trail's end points.
  c.rotate(56);
  drawRound(c, {0, 0}, pal::bulletRicochet);
  c.restore();
  return c;
}

Canvas piercing() {
  Canvas c(64, 64);
  // Wall, path, round is the order that shows the shot going through: the round spans x = 17 to
  // 60.5 and so covers the wall, at 22 to 29, on both sides.
  c.fill(RoundedRect(22, 6, 7, 52, 2), pal::woodDark);
  c.fill(Capsule({4, 32}, {60, 32}, 2.0f), pal::bulletPiercing.withAlpha(0.6f));
  drawRound(c, {38, 32}, pal::bulletPiercing);
  return c;
}

Canvas breaching() {
  Canvas c(64, 64);
  for (int i = 0; i < 8; ++i) {
    // Eight rays 45 degrees apart, offset by 0.3 radians so that none lies along the flight line.
    const float a = static_cast<float>(i) * kPi / 4.0f + 0.3f;
    c.fill(Capsule({48 + 7 * std::cos(a), 32 + 7 * std::sin(a)}, {48 + 15 * std::cos(a), 32 + 15 * std::sin(a)}, 3),
           pal::bulletBreaching.withAlpha(0.8f));
  }
  // The round's tip lands at x = 46.5, close to the burst centre at 48.
  drawRound(c, {24, 32}, pal::bulletBreaching);
  return c;
}

// Face-on head and shoulders on a round backdrop.
Canvas portrait(bool boss) {
  Canvas c(96, 96);
  const Rgba back = boss ? Rgba::hex(0x3a1e22) : Rgba::hex(0x17363b);
  // The mix weight goes from 0 at the top to 1 at the bottom, so the backdrop starts lighter and
  // settles to the base colour.
  c.fill(RoundedRect(0, 0, 96, 96, 12), [back](Point p) { return back.lighter(0.15f).mix(back, p.y / 96.0f); });
  const Rgba jacket = boss ? Rgba::hex(0x26242c) : pal::playerJacket;
  // The shoulders run down to y = 110 on a canvas 96 high, so their bottom edge falls outside and
  // the bust looks cropped by the frame.
  c.fillOutlined(RoundedRect(12, 70, 72, 40, 22), jacket, pal::outline, 2.5f);
  if (boss) {
    c.fill(Polygon({{40, 70}, {56, 70}, {48, 96}}), pal::offWhite);
    c.fill(Polygon({{45, 72}, {51, 72}, {50, 92}, {48, 96}, {46, 92}}), pal::danger);
  } else {
    c.fill(Polygon({{38, 70}, {58, 70}, {48, 84}}), pal::playerJacketShade);
  }
  // The neck spans y = 58 to 74 and joins the parts: it lies over the jacket, which starts at 70,
  // and under the head, which ends at 67.
  c.fillOutlined(RoundedRect(40, 58, 16, 16, 4), pal::skinShade, pal::outline, 2.0f);
  c.fillOutlined(Ellipse({48, 44}, 20, 23), pal::skin, pal::outline, 2.5f);
  if (boss) {
    // Slicked-back hair, dark glasses, a scar.
    c.fill(Polygon({{27, 36}, {30, 22}, {42, 16}, {58, 16}, {68, 24}, {69, 36}, {62, 28}, {34, 28}}), pal::enemyHair);
    c.fillOutlined(RoundedRect(31, 38, 15, 9, 3), pal::outline, pal::outline, 1.0f);
    c.fillOutlined(RoundedRect(50, 38, 15, 9, 3), pal::outline, pal::outline, 1.0f);
    // The bridge runs from x = 44 to 52, overlapping both lenses, which end at 46 and begin at 50.
    c.fill(Capsule({44, 41}, {52, 41}, 2), pal::outline);
    c.fill(RoundedRect(33, 39.5f, 6, 2, 1), pal::white.withAlpha(0.4f));
    c.fill(Capsule({58, 50}, {63, 60}, 1.6f), pal::danger.darker(0.2f));
    c.fill(Capsule({40, 59}, {56, 58}, 2.2f), pal::outline);
  } else {
    c.fill(
        Polygon({{26, 40}, {28, 24}, {38, 17}, {54, 16}, {66, 22}, {70, 38}, {64, 30}, {50, 26}, {40, 30}, {32, 30}}),
        pal::playerHair);
    c.fill(Ellipse({40, 43}, 2.5f, 3.2f), pal::outline);
    c.fill(Ellipse({56, 43}, 2.5f, 3.2f), pal::outline);
    c.fill(Capsule({35, 36}, {44, 35}, 2), pal::playerHair);
    c.fill(Capsule({52, 35}, {61, 36}, 2), pal::playerHair);
    // Angles 30 to 150 are the lower part of the circle here, which makes the mouth a smile.
    c.stroke(Ring({48, 52}, 7, 2.2f, 30, 150), pal::outline, 2.2f);
  }
  c.fill(Capsule({48, 46}, {47, 52}, 2.0f), pal::skinShade);
  // The border is stroked after everything else, so the shoulders cannot cover it. It uses the
  // same rectangle as the backdrop.
  c.stroke(RoundedRect(0, 0, 96, 96, 12), pal::uiBorder, 3.0f);
  return c;
}

// The hotel's night concierge: a bellhop's pillbox cap and a claret
// uniform with gold buttons, a thin moustache.
Canvas hotelConcierge() {
  Canvas c(96, 96);
  const Rgba back = Rgba::hex(0x2e2640);
  c.fill(RoundedRect(0, 0, 96, 96, 12), [back](Point p) { return back.lighter(0.15f).mix(back, p.y / 96.0f); });
  const Rgba uniform = Rgba::hex(0x7a1f2b);
  c.fillOutlined(RoundedRect(12, 70, 72, 40, 22), uniform, pal::outline, 2.5f);
  c.fill(Polygon({{40, 70}, {56, 70}, {48, 82}}), uniform.darker(0.3f));
  for (int i = 0; i < 2; ++i) c.fill(Ellipse({48, 86.0f + 6.0f * static_cast<float>(i)}, 2.2f, 2.2f), pal::gold);
  c.fillOutlined(RoundedRect(40, 58, 16, 16, 4), pal::skinShade, pal::outline, 2.0f);
  c.fillOutlined(Ellipse({48, 44}, 20, 23), pal::skin, pal::outline, 2.5f);
  // Neat side parting under the cap.
  c.fill(Polygon({{28, 40}, {29, 27}, {40, 22}, {58, 22}, {68, 28}, {68, 40}, {62, 31}, {34, 31}}), pal::enemyHair);
  // The cap comes after the hair and hides its top: the hair starts at y = 22 and the cap ends at
  // 26, where the gold band closes it.
  c.fillOutlined(RoundedRect(33, 12, 30, 14, 3), uniform, pal::outline, 2.0f);
  c.fill(RoundedRect(33, 22, 30, 4, 1), pal::gold);
  c.fill(Ellipse({40, 43}, 2.5f, 3.0f), pal::outline);
  c.fill(Ellipse({56, 43}, 2.5f, 3.0f), pal::outline);
  // The moustache at y = 54 sits between the nose, which ends near 51, and the mouth at 59.
  c.fill(Capsule({40, 54}, {56, 54}, 1.6f), pal::enemyHair);
  c.fill(Capsule({43, 59}, {53, 59}, 1.4f), pal::outline);
  c.fill(Capsule({48, 46}, {47, 51}, 2.0f), pal::skinShade);
  c.stroke(RoundedRect(0, 0, 96, 96, 12), pal::uiBorder, 3.0f);
  return c;
}

// The penthouse's owner: silver hair swept back, a white dinner jacket
// with black lapels and bow tie, heavy brows over a cold smile.
Canvas penthouseOwner() {
  Canvas c(96, 96);
  const Rgba back = Rgba::hex(0x1f2a3a);
  c.fill(RoundedRect(0, 0, 96, 96, 12), [back](Point p) { return back.lighter(0.2f).mix(back, p.y / 96.0f); });
  const Rgba silver = Rgba::hex(0xb9bec8);
  c.fillOutlined(RoundedRect(12, 70, 72, 40, 22), pal::offWhite, pal::outline, 2.5f);
  // The lapels mirror each other about x = 48 and meet at the bottom in (48, 96); the shirt is
  // painted over their inner edges.
  c.fill(Polygon({{36, 70}, {48, 96}, {30, 96}, {24, 76}}), pal::outline);
  c.fill(Polygon({{60, 70}, {48, 96}, {66, 96}, {72, 76}}), pal::outline);
  c.fill(Polygon({{40, 70}, {56, 70}, {48, 90}}), pal::white);
  // Two triangles share the point (48, 76), and the small ellipse on it forms the knot.
  c.fill(Polygon({{40, 72}, {48, 76}, {40, 80}}), pal::outline);
  c.fill(Polygon({{56, 72}, {48, 76}, {56, 80}}), pal::outline);
  c.fill(Ellipse({48, 76}, 2.2f, 2.2f), pal::outline);
  c.fillOutlined(RoundedRect(40, 58, 16, 16, 4), pal::skinShade, pal::outline, 2.0f);
  c.fillOutlined(Ellipse({48, 44}, 20, 23), pal::skin, pal::outline, 2.5f);
  // Swept-back silver hair, greying at the temples.
  c.fill(Polygon({{27, 38}, {28, 24}, {38, 15}, {58, 15}, {68, 24}, {69, 38}, {64, 27}, {32, 27}}), silver);
  c.fill(Capsule({34, 22}, {62, 22}, 1.2f), silver.darker(0.25f));
  // Each brow is 1 lower at its inner end, which gives the stern look.
  c.fill(Capsule({34, 37}, {44, 38}, 2.2f), silver.darker(0.3f));
  c.fill(Capsule({52, 38}, {62, 37}, 2.2f), silver.darker(0.3f));
  c.fill(Ellipse({40, 43}, 2.5f, 2.6f), pal::outline);
  c.fill(Ellipse({56, 43}, 2.5f, 2.6f), pal::outline);
  c.fill(Capsule({48, 46}, {47, 52}, 2.0f), pal::skinShade);
  // An arc of only 80 degrees, against 120 for the player's mouth, keeps the smile thin.
  c.stroke(Ring({48, 52}, 8, 1.8f, 50, 130), pal::outline, 1.8f);
  c.stroke(RoundedRect(0, 0, 96, 96, 12), pal::uiBorder, 3.0f);
  return c;
}

}  // namespace

// Each picture is painted and handed over in one statement, so the order of these calls does not
// affect the drawings. The shop pictures are 64x64 and the portraits 96x96, a size set by each
// drawing function and not checked here.
void generateIconSprites(AssetSink& sink) {
  sink.png("sprites/shop/perk_speed.png", speed(), "perk picture: speed");
  sink.png("sprites/shop/perk_hp.png", hp(), "perk picture: hit points");
  sink.png("sprites/shop/perk_vision.png", vision(), "perk picture: enemy vision");
  sink.png("sprites/shop/perk_wallet.png", wallet(), "perk picture: wallet");
  sink.png("sprites/shop/perk_comboTime.png", comboTime(), "perk picture: combo time");
  sink.png("sprites/shop/perk_meleeCooldown.png", meleeCooldown(), "perk picture: melee cooldown");
  sink.png("sprites/shop/perk_bandana.png", bandana(), "perk picture: bandana");
  sink.png("sprites/shop/perk_roundCounter.png", roundCounter(), "perk picture: round counter");
  sink.png("sprites/shop/armory_bareHands.png", bareHands(), "armory picture: bare hands");
  sink.png("sprites/shop/bullet_ricochet.png", ricochet(), "special bullets picture: ricochet");
  sink.png("sprites/shop/bullet_piercing.png", piercing(), "special bullets picture: piercing");
  sink.png("sprites/shop/bullet_breaching.png", breaching(), "special bullets picture: breaching");
  sink.png("sprites/portraits/player.png", portrait(false), "dialogue portrait: player");
  sink.png("sprites/portraits/boss.png", portrait(true), "dialogue portrait: boss");
  sink.png("sprites/portraits/hotel_concierge.png", hotelConcierge(), "dialogue portrait: the hotel's concierge");
  sink.png("sprites/portraits/penthouse_owner.png", penthouseOwner(), "dialogue portrait: the penthouse's owner");
}

}  // namespace assetgen
