/*
 * Paints the small combat sprites, namely bullets, pellet, casing, muzzle flash, particles and
 * blood pools, and passes them to the sink. Glowing things are built from stacked shapes, a wide
 * translucent one first and a small pale one last. The simple sprites are drawn in place in
 * generateEffectSprites, the others by helpers that return a finished canvas. The blood pools are
 * random in shape but come from fixed seeds.
 */
#include "EffectSprites.h"

#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "Prng.h"

namespace assetgen {

namespace {

namespace pal = palette;
constexpr float kPi = 3.14159265358979f;

// A glowing slug with a tail; the core is pale so the kind shows in the glow.
Canvas bullet(Rgba colour, int marking) {
  // No translation is set, so the origin is the top left corner and y = 4 is the centre line. All
  // three capsules end at x = 12.5, which keeps the glow, body and core aligned at the front.
  Canvas c(16, 8);
  c.fill(Capsule({2.5f, 4}, {12.5f, 4}, 5.0f), colour.withAlpha(0.35f));
  c.fill(Capsule({6, 4}, {12.5f, 4}, 3.2f), colour);
  c.fill(Capsule({9, 4}, {12.5f, 4}, 1.6f), colour.lighter(0.7f));
  // Each marking is painted over the core. Any value other than 1, 2 or 3, such as the 0 of the
  // ordinary bullet, adds nothing.
  if (marking == 1) c.fill(Circle({4, 4}, 1.2f), colour.lighter(0.5f));  // ricochet: spark tail
  if (marking == 2) c.fill(Polygon({{12.5f, 2.2f}, {15.8f, 4}, {12.5f, 5.8f}}), colour.lighter(0.4f));  // piercing: tip
  if (marking == 3)
    c.fillOutlined(Circle({10.5f, 4}, 2.2f), colour, colour.darker(0.4f), 0.8f);  // breaching: heavy head
  return c;
}

Canvas muzzleFlash() {
  Canvas c(32, 32);
  c.translate(16, 16);
  std::vector<Point> star;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kPi / 8.0f;
    // Sixteen points 22.5 degrees apart alternate between tips at 10 and notches at 4. Point 0
    // lies on +x and reaches 15.5, just inside the half width of 16, which gives the flash its
    // direction.
    const float r = (i % 2 == 0) ? (i == 0 ? 15.5f : 10.0f) : 4.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  c.fill(Circle({0, 0}, 10.0f), pal::flashHot.withAlpha(0.35f));
  c.fill(Polygon(star), pal::flashHot);
  c.save();
  // The same star at 0.6 size becomes the inner flame, its long tip at 9.3. The restore keeps the
  // scale off the white centre.
  c.scale(0.6f, 0.6f);
  c.fill(Polygon(star), pal::flash);
  c.restore();
  c.fill(Circle({0, 0}, 3.0f), pal::white);
  return c;
}

// The picture depends on the seed and on the order of the rng calls: angle, distance, then radius
// for each blob. Adding or moving a call changes every blob after it.
Canvas bloodPool(std::uint64_t seed) {
  Canvas c(64, 64);
  Prng rng(seed);
  c.translate(32, 32);
  struct Blob {
    Point p;
    float r;
  };
  std::vector<Blob> blobs;
  blobs.push_back({{0, 0}, 13.0f});
  for (int i = 0; i < 9; ++i) {
    const float a = rng.range(0, 2 * kPi), d = rng.range(6, 16);
    blobs.push_back({{d * std::cos(a), d * std::sin(a)}, rng.range(4.0f, 9.0f)});
  }
  // Loose drops around the pool. At most 28 out with radius 2.8, they end 30.8 from the centre and
  // so fit the half width of 32.
  for (int i = 0; i < 7; ++i) {
    const float a = rng.range(0, 2 * kPi), d = rng.range(20, 28);
    blobs.push_back({{d * std::cos(a), d * std::sin(a)}, rng.range(1.2f, 2.8f)});
  }
  // All dark circles go down before any lighter one. Done blob by blob, the dark rims would show
  // inside the pool; in two passes only the outer edge stays dark.
  for (const Blob& b : blobs) c.fill(Circle(b.p, b.r), pal::bloodDark);
  for (const Blob& b : blobs) c.fill(Circle(b.p, b.r - 1.2f), pal::blood);
  c.fill(Ellipse({-4, -5}, 4.0f, 2.0f), pal::bloodLight.withAlpha(0.7f));
  return c;
}

}  // namespace

void generateEffectSprites(AssetSink& sink) {
  // The number must fit the colour and the file name, as bullet does not check that they belong
  // together.
  sink.png("sprites/bullets/ordinary.png", bullet(pal::bulletOrdinary, 0), "ordinary bullet (yellow)");
  sink.png("sprites/bullets/ricochet.png", bullet(pal::bulletRicochet, 1), "ricochet bullet (green)");
  sink.png("sprites/bullets/piercing.png", bullet(pal::bulletPiercing, 2), "piercing bullet (cyan)");
  sink.png("sprites/bullets/breaching.png", bullet(pal::bulletBreaching, 3), "breaching bullet (orange)");

  Canvas pellet(8, 8);
  pellet.fill(Circle({4, 4}, 3.5f), pal::bulletOrdinary.withAlpha(0.35f));
  pellet.fill(Circle({4, 4}, 2.2f), pal::bulletOrdinary);
  pellet.fill(Circle({4.6f, 4}, 1.0f), pal::bulletOrdinary.lighter(0.7f));
  sink.png("sprites/bullets/pellet.png", pellet, "shotgun pellet (yellow)");

  Canvas shell(8, 4);
  shell.fillOutlined(RoundedRect(0.5f, 0.5f, 7, 3, 1.0f), pal::brass, pal::brass.darker(0.45f), 0.8f);
  shell.fill(RoundedRect(1.5f, 1.0f, 4.5f, 0.9f, 0.4f), pal::brassLight);
  sink.png("sprites/effects/shell.png", shell, "spent shell casing");

  sink.png("sprites/effects/muzzleFlash.png", muzzleFlash(), "muzzle flash, pointing +x");

  Canvas dot(8, 8);
  dot.fill(Circle({4, 4}, 3.5f), pal::white.withAlpha(0.5f));
  dot.fill(Circle({4, 4}, 2.5f), pal::white);
  sink.png("sprites/effects/particle.png", dot, "white particle dot (tinted by the emitter)");

  Canvas spark(8, 4);
  // The bright core starts 2 later than the glow and both end at x = 7, so the streak fades
  // towards its tail.
  spark.fill(Capsule({1, 2}, {7, 2}, 2.2f), pal::white.withAlpha(0.6f));
  spark.fill(Capsule({3, 2}, {7, 2}, 1.2f), pal::white);
  sink.png("sprites/effects/spark.png", spark, "white spark streak along +x");

  for (int v = 0; v < 3; ++v) {
    // Each variant has its own fixed seed, so a new run draws the same three pools.
    sink.png("sprites/effects/blood_" + std::to_string(v) + ".png", bloodPool(1000 + v), "blood pool");
  }
}

}  // namespace assetgen
