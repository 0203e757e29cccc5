// ParticleSystem: bursts of short-lived quads — muzzle flashes, shatter,
// glass shards, explosions. Play() emits `count` particles at the object's
// position, heading within `spread` degrees around the object's +x
// (360: all round), each living `lifetime` seconds of game time while its
// size and colour run from start to end values. Particles stay where they
// were emitted in the world when the object moves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/input/Key.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderable {
 public:
  Asset<Sprite> sprite;  // none: a plain square
  int count = 10;
  float lifetime = 0.5f;
  float lifetimeVariation = 0.2f;  // fraction: each particle lives lifetime × (1 ± this)
  float speed = 3;                 // world units per second
  float speedVariation = 0.3f;     // fraction, as for lifetime
  float spread = 360;              // degrees, the width of the cone of directions
  float damping = 0;               // fraction of speed lost per second
  float startSize = 0.2f;          // world units
  float endSize = 0.05f;
  Rgba startColor = Rgba::White();
  Rgba endColor{1, 1, 1, 0};
  bool playOnAwake = false;
  bool destroyWhenDone = false;  // destroy the object once a burst has died out
  std::string playOnKey;         // a key name ("Space"): plays a burst each time it goes down

  void Describe(Fields& f) override {
    f("sprite", sprite);
    f("count", count, Range{0, 10000});
    f("lifetime", lifetime, Range{0, 600});
    f("lifetimeVariation", lifetimeVariation, Range{0, 10});
    f("speed", speed, Range{-1e4, 1e4});
    f("speedVariation", speedVariation, Range{0, 10});
    f("spread", spread, Range{0, 360});
    f("damping", damping, Range{0, 1e4});
    f("startSize", startSize, Range{0, 1e4});
    f("endSize", endSize, Range{0, 1e4});
    f("startColor", startColor);
    f("endColor", endColor);
    f("playOnAwake", playOnAwake);
    f("destroyWhenDone", destroyWhenDone);
    f("playOnKey", playOnKey);
    f("sortingOrder", sortingOrder);
  }

  // Emits one burst (adds to particles still alive).
  void Play();
  // Removes every particle at once.
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void OnFrame() override;
  void DrawWorld(const WorldView& view) override;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
    float angle = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<Particle> particles_;
  bool played_ = false;
  std::optional<Key> key_;
  // Its own stream, so effects never shift the game's random sequence;
  // each system starts from the next seed, so bursts side by side differ.
  static inline std::uint32_t nextSeed_ = 1;
  Random random_{nextSeed_++};
};

}  // namespace engine
