/*
 * Emits bursts of particles, then moves, ages and draws them. Play appends to one list, whether
 * called on enabling, on a key press or by name as an operation. OnFrame advances that list by
 * game time and drops the expired, while DrawWorld works out size and colour from age without
 * changing anything.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/WorldView.h"

namespace engine {

namespace {
const Sprite& PlainSquare() {
  static std::shared_ptr<Sprite> square = Sprite::Solid(Rgba::White(), 4, 4);
  return *square;
}
}  // namespace

void ParticleSystem::OnEnable() {
  key_.reset();
  if (!playOnKey.empty()) {
    key_ = KeyFromName(playOnKey);
    if (!key_)
      Scene::ReportError("ParticleSystem on '" + gameObject().name() + "': playOnKey: no key named '" + playOnKey +
                         "'");
  }
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  const Transform& t = transform();
  Vec2 origin = t.position().xy();
  float heading = t.angle();
  float half = std::clamp(spread, 0.0f, 360.0f) / 2;
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    // A heading of 30 with spread 90 gives directions from -15 to 75 degrees.
    float direction = heading + random_.RangeInclusive(-half, half);
    float v = speed * (1 + random_.RangeInclusive(-speedVariation, speedVariation));
    p.velocity = DirectionOf(direction) * v;
    // A variation above 1 can make the product negative; the floor keeps life above zero, since
    // DrawWorld divides by it.
    p.life = std::max(0.01f, lifetime * (1 + random_.RangeInclusive(-lifetimeVariation, lifetimeVariation)));
    p.angle = direction;
    particles_.push_back(p);
  }
  played_ = true;
}

void ParticleSystem::OnFrame() {
  if (key_ && Input::GetKeyDown(*key_)) Play();
  float dt = Time::deltaTime();
  if (dt <= 0 || particles_.empty()) {
    // Catches a list emptied without the update below, as by Clear or a burst with count 0;
    // played_ spares a system that has yet to play.
    if (played_ && particles_.empty() && destroyWhenDone) scene().Destroy(gameObject());
    return;
  }
  // Damping 2 over 0.1 s keeps 0.8 of the velocity. The floor of 0 stops a long frame from
  // reversing it.
  float keep = std::max(0.0f, 1 - damping * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
    p.velocity *= keep;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
  if (played_ && particles_.empty() && destroyWhenDone) scene().Destroy(gameObject());
}

void ParticleSystem::DrawWorld(const WorldView& view) {
  const Sprite& image = sprite ? *sprite.Get() : PlainSquare();
  Vec2 unit = image.worldSize();
  for (const Particle& p : particles_) {
    float t = Clamp01(p.age / p.life);
    float size = Lerp(startSize, endSize, t);
    if (size <= 0 || !view.Visible(p.position, size)) continue;
    Rgba c = Rgba::Lerp(startColor, endColor, t);
    // Size is in world units, so each axis is divided by the image's own extent: a 2×1 image at
    // size 0.5 is scaled by 0.25 and 0.5, giving a square.
    view.DrawSprite(image, p.position, p.angle, {size / unit.x, size / unit.y}, c);
  }
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<ParticleSystem>("ParticleSystem", [](Operations<ParticleSystem>& ops) {
    ops("Play", &ParticleSystem::Play);
    ops("Clear", &ParticleSystem::Clear);
  });
});
}  // namespace

}  // namespace engine
