#include "game/Enemy/Enemy.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/Statics.h"
#include "engine/core/KeptLookup.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "game/Other/BackgroundGradient.h"
#include "game/Other/FacingAngle.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Other/LinkHolder.h"
#include "game/Other/SoundSystem.h"
#include "game/Other/Walls.h"
#include "game/Player/PlayerController.h"
#include "game/Player/ScoreCounter.h"
#include "game/UI/DialogUI.h"
#include "game/UI/MainMenu/SavesManager.h"
#include "game/Weapon/HoldAnimation.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Enemy::Describe(engine::Fields& f) {
  f("isMeleeAttacking", isMeleeAttacking);
  f("causeOfDeath", causeOfDeath);
  f("weapon", weapon);
  f("weaponSocket", weaponSocket);
  f("agent", agent);
  f("enemyCollider", enemyCollider);
  f("animator", animator);
  f("legsAnimator", legsAnimator);
  f("hp", hp, engine::Range{0, 1e6});
  f("rotationSpeed", rotationSpeed);
  f("scoreReward", scoreReward);
  f("canAttack", canAttack);
  f("patroolPoints", patroolPoints, engine::Field::NonEmpty);
  f("detector", detector);
  f("visionRange", visionRange, engine::Range{0, 1e4});
  f("spriteRenderer", spriteRenderer);
  f("lastPlayerPosition", lastPlayerPosition);
  f("angerValue", angerValue);
  f("currentPoint", currentPoint);
  f("shouldPatrool", shouldPatrool);
  f("shouldSearchWeapon", shouldSearchWeapon);
  f("canShoot", canShoot);
  f("isPlayerVisible", isPlayerVisible);
  f("isStunned", isStunned);
  f("isKilled", isKilled);
  f("isPlayerInvisibleCoroutineActive", isPlayerInvisibleCoroutineActive);
  f("hitSound", hitSound);
}

// ---- senses and movement ----

void Enemy::OnStart() {
  // Agents never turn their object; the enemy turns itself.
  isMeleeAttacking = shouldSearchWeapon = canShoot = isPlayerVisible = isStunned = isKilled = false;
  shouldPatrool = true;
  visionRange *= SavesManager::PerkStat(visionPercListNumber);
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  StartRoutine(AngerTimer());
  if (Weapon* w = weapon.Get()) {
    // A weapon given in the scene is this enemy's from the start.
    w->EnemySetup(this);
    w->PickUp();
  }
}

void Enemy::OnFrame() {
  SearchWeapon();
  Animate();
  Patrool();
  UpdateRotation();
  DetectPlayer();
}

void Enemy::SetWeapon(Weapon* newWeapon) { weapon = newWeapon; }

void Enemy::Animate() {
  engine::NavAgent* a = agent.Get();
  float s = a ? a->velocity().Length() : 0;
  bool walking = s > 0.1f;
  if (auto* legs = legsAnimator.Get()) legs->Play(walking ? "enemyLegs_walk" : "enemyLegs_idle");
  engine::Animator* body = animator.Get();
  if (!body || isMeleeAttacking) return;
  Weapon* w = weapon.Get();
  if (!w) {
    body->Play(walking ? "enemy_walk" : "enemy_idle");
    return;
  }
  body->Play(HoldAnimation("enemy", w->Type()));
}

void Enemy::SearchWeapon() {
  if (isStunned || weapon.Get()) return;
  shouldPatrool = false;
  shouldSearchWeapon = true;
  if (Weapon* chosen = NearestFreeWeapon())
    if (auto* a = agent.Get()) a->SetDestination(chosen->transform().position());
}

// The weapon the plain search picks — every free weapon with a path, in
// list order, the first strictly shorter path wins, from 99999 down — found
// without measuring paths that cannot win: a path is at least as long as the
// straight line to where it ends. A weapon in another region of the mesh has
// no path and is no candidate: the enemy could never reach it.
Weapon* Enemy::NearestFreeWeapon() {
  constexpr float kStart = 99999;
  constexpr float kSlack = 1e-3f;  // float sums may fall a hair under the straight line
  Weapon* first = nullptr;
  struct Candidate {
    size_t index;
    Weapon* weapon;
    float lowerBound;
  };
  std::vector<Candidate> reachable;
  float best = kStart;
  size_t bestIndex = SIZE_MAX;
  engine::NavAgent* a = agent.Get();
  Vec3 from = transform().position();
  std::optional<engine::NavLocation> start = a ? a->Locate(from) : std::nullopt;
  auto& weapons = LinkHolder::Weapons;
  for (size_t i = 0; i < weapons.size(); ++i) {
    Weapon* w = weapons[i].Get();
    if (!w) continue;  // destroyed since the level started
    if (!first) first = w;
    // A weapon whose enemy owner is gone is free again.
    if ((w->OwnedByEnemy() && w->EnemyOwner()) || w->OwnedByPlayer()) continue;
    std::optional<engine::NavLocation> end =
        start ? a->Locate(w->transform().position(), w->navLocation) : std::nullopt;
    if (!end || end->region != start->region) continue;  // no path
    reachable.push_back({i, w, Vec2::Distance(from.xy(), end->point) - kSlack});
  }
  std::stable_sort(reachable.begin(), reachable.end(),
                   [](const Candidate& x, const Candidate& y) { return x.lowerBound < y.lowerBound; });
  for (const Candidate& c : reachable) {
    if (c.lowerBound > best) break;  // this one and every later one are longer than the best
    float d = 0;
    if (!CalculatePathLength(c.weapon->transform().position(), d)) continue;
    if (d < best || (d == best && bestIndex != SIZE_MAX && c.index < bestIndex)) {
      best = d;
      bestIndex = c.index;
    }
  }
  if (bestIndex == SIZE_MAX) return first;  // nothing free and reachable: the list's first
  return weapons[bestIndex].Get();
}

bool Enemy::CalculatePathLength(Vec3 target, float& distance) {
  distance = 0;
  engine::NavAgent* a = agent.Get();
  engine::NavPath path;
  if (!a || !a->CalculatePath(target, path) || path.corners.empty()) return false;
  Vec3 previous = transform().position();
  for (const Vec3& corner : path.corners) {
    distance += Vec3::Distance(previous, corner);
    previous = corner;
  }
  return true;
}

void Enemy::OnTriggerEnter(engine::Collider2D& other) {
  Weapon* w = other.gameObject().GetComponent<Weapon>();
  if (!w || !shouldSearchWeapon || w->OwnedByPlayer()) return;
  // A weapon in another enemy's hand stays there.
  if (w->OwnedByEnemy() && w->EnemyOwner() && w->EnemyOwner() != this) return;
  isMeleeAttacking = false;
  weapon = w;
  w->EnemySetup(this);
  w->PickUp();
  shouldPatrool = true;
  shouldSearchWeapon = false;
}

void Enemy::Patrool() {
  engine::NavAgent* a = agent.Get();
  if (!shouldPatrool || !a || a->hasPath() || patroolPoints.empty()) return;
  if (++currentPoint >= static_cast<int>(patroolPoints.size())) currentPoint = 0;
  a->SetDestination(patroolPoints[static_cast<size_t>(currentPoint)]);
}

void Enemy::UpdateRotation() {
  engine::NavAgent* a = agent.Get();
  Vec3 p = transform().position();
  Vec3 v = a ? a->velocity() : Vec3{};
  transform().SetAngle(FacingAngle(p, p + v));
}

void Enemy::DetectPlayer() {
  if (isStunned) return;
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  engine::Transform* eye = detector.Get();
  if (!player || !eye) {
    isPlayerVisible = false;  // nothing to see: anger falls back
    return;
  }
  Vec3 p = player->position();
  Vec3 d = eye->position();
  float angle = FacingAngle(d, p);
  eye->SetAngle(angle);
  isPlayerVisible = false;
  // The walk over the ray's hits, skipped when the player is beyond its reach.
  if (!OutOfReach(*player, d.xy(), visionRange))
    for (auto& hit : engine::Physics2D::RaycastUntil(d.xy(), eye->Right().xy(), visionRange, kStopAtWalls)) {
      if (!hit.collider) continue;
      if (IsWall(*hit.collider)) break;
      if (&hit.collider->transform() == player) {
        isPlayerVisible = true;
        lastPlayerPosition = p;
        shouldPatrool = false;
        if (!shouldSearchWeapon) EngagePlayer(p, angle);
        break;
      }
    }
  if (!isPlayerVisible && !shouldPatrool && !shouldSearchWeapon) {
    if (auto* a = agent.Get()) {
      a->SetStopped(false);
      a->SetDestination(lastPlayerPosition);
    }
    if (!isPlayerInvisibleCoroutineActive) StartRoutine(PlayerInvisibleTimer());
  }
}

namespace {

// The colliders on the player's object. Every enemy asks every frame, so
// the answer is kept until the player's scene changes.
const std::vector<engine::Ref<engine::Collider2D>>& CollidersOf(const engine::Transform& player) {
  static engine::KeptLookup<std::vector<engine::Ref<engine::Collider2D>>> kept;
  return kept.Get(player.scene(), player, [&] {
    std::vector<engine::Ref<engine::Collider2D>> found;
    for (engine::Collider2D* c : player.gameObject().GetComponents<engine::Collider2D>()) found.emplace_back(c);
    return found;
  });
}

}  // namespace

// The ray can meet only what lies within its length: a player whose
// colliders are all farther away is not seen, and sight stays lost.
bool Enemy::OutOfReach(const engine::Transform& player, Vec2 from, float range) {
  for (const engine::Ref<engine::Collider2D>& c : CollidersOf(player))
    if (engine::Collider2D* live = c.Get(); live && live->BoundsDistance(from) <= range) return false;
  return true;
}

void Enemy::EngagePlayer(Vec3 playerPosition, float angle) {
  engine::NavAgent* a = agent.Get();
  if (angerValue < 0.4f) {
    if (a) {
      a->SetStopped(false);
      a->SetDestination(playerPosition);
    }
    return;
  }
  transform().SetAngle(angle);
  Weapon* w = weapon.Get();
  if (w && IsMelee(w->Type())) {
    if (a) a->SetDestination(playerPosition);
    return;
  }
  if (w && ShotStartsInWall(*w)) {
    // Its muzzle is in or behind a wall it sees past: closing in clears it.
    if (a) {
      a->SetStopped(false);
      a->SetDestination(playerPosition);
    }
    return;
  }
  if (a) a->SetStopped(true);
  if (canAttack && !DialogUI::isDialogActive && w) w->Shoot();  // a held player is not attacked
}

// A wall between the eye and the muzzle would stop the shot where it starts.
bool Enemy::ShotStartsInWall(const Weapon& held) const {
  engine::Transform* eye = detector.Get();
  engine::Transform* muzzle = held.bulletSpawnPlace.Get();
  if (!eye || !muzzle) return false;
  Vec2 from = eye->position().xy();
  Vec2 to = muzzle->position().xy();
  float length = Vec2::Distance(from, to);
  if (length <= 0) return false;
  for (auto& hit : engine::Physics2D::RaycastUntil(from, (to - from) / length, length, kStopAtWalls))
    if (hit.collider && IsWall(*hit.collider)) return true;
  return false;
}

engine::Routine Enemy::AngerTimer() {
  for (;;) {
    if (isPlayerVisible) angerValue += engine::Time::fixedDeltaTime();
    else angerValue = 0;
    co_await engine::WaitSeconds(engine::Time::fixedDeltaTime());
  }
}

engine::Routine Enemy::PlayerInvisibleTimer() {
  isPlayerInvisibleCoroutineActive = true;
  co_await engine::WaitSeconds(5);
  isPlayerInvisibleCoroutineActive = false;
  shouldPatrool = true;
}

// ---- damage, stun and death ----

void Enemy::GetDamage(int damage, Weapon* by) {
  if (engine::AudioSource* sound = hitSound.Get()) sound->Play();
  if (!isStunned && damage < hp) StartRoutine(Stun());
  causeOfDeath = by;
  hp -= damage;
  if (hp <= 0) Kill();
}

engine::Routine Enemy::Stun() {
  if (Weapon* w = weapon.Get()) {
    w->Drop();
    w->EnemySetup(nullptr);
  }
  weapon = nullptr;
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  engine::Asset<engine::Sprite> before = sprite ? sprite->sprite : engine::Asset<engine::Sprite>{};
  if (auto* a = animator.Get()) a->SetEnabled(false);
  if (auto* a = legsAnimator.Get()) a->SetEnabled(false);
  auto& knocked = LinkHolder::EnemyDeathSprites;
  if (sprite && !knocked.empty())
    sprite->sprite = knocked[static_cast<size_t>(engine::Random::Default().Index(static_cast<int>(knocked.size())))];
  if (auto* a = agent.Get()) a->SetEnabled(false);
  if (auto* c = enemyCollider.Get()) c->SetTrigger(true);
  isStunned = true;
  co_await engine::WaitSeconds(2);
  isStunned = false;
  if (isKilled) co_return;
  if (auto* c = enemyCollider.Get()) c->SetTrigger(false);
  if (auto* a = animator.Get()) a->SetEnabled(true);
  if (auto* a = legsAnimator.Get()) a->SetEnabled(true);
  if (auto* s = spriteRenderer.Get()) s->sprite = before;
  if (auto* a = agent.Get()) a->SetEnabled(true);
}

void Enemy::Kill() {
  if (isKilled) return;
  isKilled = true;
  Vec3 at = transform().position();
  // Scored before it is counted: the kill that finishes the level is in
  // the score the finish records and pays.
  ScoreCounter::AddScore(scoreReward, at.xy());
  if (LevelTaskManager* level = LevelTaskManager::Instance.Get()) level->AddKillScore();
  SoundSystem::PlayKillSound(causeOfDeath.Get());
  if (BackgroundGradient* background = BackgroundGradient::Instance.Get()) background->OnKill();
  if (Weapon* w = weapon.Get()) w->Drop();
  auto& blood = LinkHolder::BloodSprites;
  auto& corpses = LinkHolder::EnemyDeathSprites;
  int bloodIndex = engine::Random::Default().Index(static_cast<int>(blood.size()));
  int corpseIndex = engine::Random::Default().Index(static_cast<int>(corpses.size()));
  if (auto* a = animator.Get()) a->SetEnabled(false);
  if (auto* a = legsAnimator.Get()) a->SetEnabled(false);
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (sprite && !corpses.empty()) sprite->sprite = corpses[static_cast<size_t>(corpseIndex)];
  if (engine::GameObject* bloodTemplate = LinkHolder::BloodRenderer.Get()) {
    engine::GameObject& pool = scene().Instantiate(*bloodTemplate, at, engine::Quat::Identity(), &transform());
    if (auto* poolSprite = pool.GetComponent<engine::SpriteRenderer>()) {
      if (!blood.empty()) poolSprite->sprite = blood[static_cast<size_t>(bloodIndex)];
      poolSprite->sortingOrder = (sprite ? sprite->sortingOrder : 0) - 1;
    }
  }
  if (auto* a = agent.Get()) a->SetEnabled(false);
  if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  SetEnabled(false);
}

void Enemy::OnCollisionEnter(engine::Collision2D& collision) {
  engine::Transform* player = LinkHolder::PlayerPosition.Get();
  if (!player || collision.transform() != player) return;
  transform().SetAngle(FacingAngle(transform().position(), player->position()));
  if (weapon.Get()) StartRoutine(PlayerTouchAttack());
}

engine::Routine Enemy::PlayerTouchAttack() {
  co_await engine::WaitSeconds(0.1);
  PlayerController* player = PlayerController::Instance.Get();
  if (!player || player->isDeath) co_return;
  Weapon* w = weapon.Get();
  if (isKilled || !w || !canAttack || isStunned || DialogUI::isDialogActive) co_return;
  if (IsMelee(w->Type())) {
    player->Kill();
    SoundSystem::PlayKillSound(w);
  }
  if (Weapon* still = weapon.Get()) still->Shoot();
}

namespace {
const engine::Registration registration("game", [] {
  engine::TypeRegistry::Register<Enemy>("Enemy", [](engine::Operations<Enemy>& ops) { ops("Kill", &Enemy::Kill); });
  engine::Statics::Register("Enemy.visionPercListNumber", Enemy::visionPercListNumber);
});
}  // namespace

}  // namespace game
