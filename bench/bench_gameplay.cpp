// One frame of a busy level through the game, against the naive library
// work of that frame done straight on Box2D and the nav mesh, in one run:
//   a 40×40 floor with 200 wall tiles on it; 50 enemies (5 unarmed, searching
//   for one of 20 free weapons every frame); 30 ricochet bullets in flight.
// Naive work: one physics step of the same bodies, one all-hits ray per
// enemy, one full path query per free weapon per unarmed enemy, and the
// local avoidance of every enemy among those near it (Detour's obstacle
// avoidance query, as our agents steer).
// Also: the same frame with 200 enemies, and the load of Warehouse.
// Prints medians and ratios (targets: frame ≤ 0.5 × naive; load ≤ 1.5).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareLoad.h"
#include "engine/app/Frame.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Enemy/Enemy.h"
#include "game/GameTypes.h"
#include "game/Weapon/RicochetBullet.h"
#include "game/Weapon/Weapon.h"

using namespace engine;

namespace {

constexpr int kSize = 42;  // a 40×40 floor inside its outer wall
constexpr int kWallTiles = 200;
constexpr int kFreeWeapons = 20;
constexpr int kUnarmed = 5;
constexpr int kBullets = 30;

// Row 0 is the top; '#' is a wall. On the 40×40 floor stand 200 wall tiles:
// a sealed bullet chamber (top left), a sealed room for the player (top
// right), and the rest scattered one by one as crates and pillars, each
// kept only if the open floor stays one connected piece — the clutter that
// makes path queries long.
const std::vector<std::string>& Rows() {
  static const std::vector<std::string> rows = [] {
    std::vector<std::string> r(kSize, std::string(kSize, '.'));
    auto solid = [&](int c, int q) { r[static_cast<size_t>(q)][static_cast<size_t>(c)] = '#'; };
    for (int i = 0; i < kSize; ++i) {
      solid(i, 0);
      solid(i, kSize - 1);
      solid(0, i);
      solid(kSize - 1, i);
    }
    int placed = 0;
    for (int i = 1; i <= 7; ++i) solid(i, 7), solid(kSize - 1 - i, 7), placed += 2;
    for (int i = 1; i <= 6; ++i) solid(7, i), solid(kSize - 8, i), placed += 2;
    auto connected = [&] {
      // Flood the open floor below the two rooms from one cell; all of it must fill.
      std::vector<std::string> seen = r;
      std::vector<std::pair<int, int>> stack{{20, 20}};
      int open = 0, reached = 0;
      for (int q = 8; q < kSize; ++q)
        for (int c = 0; c < kSize; ++c) open += r[static_cast<size_t>(q)][static_cast<size_t>(c)] == '.';
      while (!stack.empty()) {
        auto [c, q] = stack.back();
        stack.pop_back();
        char& cell = seen[static_cast<size_t>(q)][static_cast<size_t>(c)];
        if (cell != '.') continue;
        cell = 'x';
        if (q >= 8) ++reached;
        stack.insert(stack.end(), {{c + 1, q}, {c - 1, q}, {c, q + 1}, {c, q - 1}});
      }
      return reached == open;
    };
    Random rng(11);
    while (placed < kWallTiles) {
      int c = 1 + rng.Index(kSize - 2), q = 8 + rng.Index(kSize - 9);
      char& cell = r[static_cast<size_t>(q)][static_cast<size_t>(c)];
      if (cell != '.' || (c == 20 && q == 20)) continue;
      cell = '#';
      if (connected()) ++placed;
      else cell = '.';
    }
    return r;
  }();
  return rows;
}

Vec2 Cell(int c, int r) { return {static_cast<float>(c) + 0.5f, static_cast<float>(kSize - 1 - r) + 0.5f}; }
JsonValue At(Vec2 p) { return JsonValue::array({p.x, p.y}); }

std::string LevelText(int enemies) {
  JsonValue objects = JsonValue::array();
  JsonValue walls = JsonValue::array(), floor = JsonValue::array();
  for (auto& r : Rows()) {
    std::string w = r, f(r.size(), '.');
    std::replace(w.begin(), w.end(), '.', ' ');
    walls.push_back(w);
    floor.push_back(f);
  }
  objects.push_back({{"id", "walls"},
                     {"components",
                      {{{"type", "Tilemap"},
                        {"rows", walls},
                        {"legend", {{{"symbol", "#"}, {"sprite", "@sprites/tiles/wall.png"}, {"solid", true}}}}}}}});
  objects.push_back({{"id", "floor"},
                     {"components",
                      {{{"type", "Tilemap"},
                        {"rows", floor},
                        {"legend", {{{"symbol", "."}, {"sprite", "@sprites/tiles/floor_wood.png"}}}}}}}});
  objects.push_back({{"template", "@templates/Player.json"}, {"id", "player"}, {"position", At(Cell(kSize - 5, 3))}});
  objects.push_back({{"id", "level"},
                     {"components",
                      {{{"type", "LinkHolder"},
                        {"weaponSocket", "#player/WeaponSocket"},
                        {"playerPosition", "#player"},
                        {"playerAnimator", "#player"},
                        {"enemyDeathSprites", {"@sprites/enemy/corpse_0.png"}},
                        {"bloodSprites", {"@sprites/effects/blood_0.png"}},
                        {"bloodRenderer", "@templates/BloodPool.json"},
                        {"muzzleFlashParticle", "@templates/MuzzleFlash.json"}}}}});
  Random rng(7);
  auto openCell = [&]() {
    for (;;) {
      int c = 1 + rng.Index(kSize - 2), r = 8 + rng.Index(kSize - 9);
      if (Rows()[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.') return Cell(c, r);
    }
  };
  for (int i = 0; i < kFreeWeapons; ++i)
    objects.push_back(
        {{"template", "@templates/Pistol.json"}, {"id", "free" + std::to_string(i)}, {"position", At(openCell())}});
  for (int i = 0; i < enemies; ++i) {
    Vec2 a = openCell(), b = openCell();
    JsonValue set = {{"patroolPoints", {At(a), At(b)}}, {"canAttack", false}};
    bool armed = i >= kUnarmed;
    if (armed) {
      std::string gun = "gun" + std::to_string(i);
      objects.push_back({{"template", "@templates/Pistol.json"}, {"id", gun}, {"position", At(a)}});
      set["weapon"] = "#" + gun;
    }
    JsonValue enemy = {{"template", "@templates/Enemy.json"},
                       {"id", "enemy" + std::to_string(i)},
                       {"position", At(a)},
                       {"set", {{"Enemy", set}}}};
    // The unarmed stand still so the search goes on every frame.
    if (!armed) enemy["set"]["NavAgent"] = {{"speed", 0}};
    objects.push_back(enemy);
  }
  return JsonValue{{"scene", "Stress"}, {"objects", objects}}.dump();
}

// Loads the stress level and sets its bullets bouncing in their chamber.
void LoadLevel(int enemies) {
  BuiltScene built = BuildScene(ParseSceneText(LevelText(enemies), "stress.json"));
  if (!built.scene) {
    for (auto& e : built.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::abort();
  }
  SceneManager::SetActive(std::move(built.scene));
  Scene& scene = *SceneManager::activeScene();
  std::string error;
  auto bullet = Assets::Load<TemplateAsset>("templates/RicochetBullet.json", error);
  for (int i = 0; i < kBullets; ++i) {
    Vec2 p = Cell(1 + i % 6, 1 + (i / 6) % 6);
    GameObject& b = scene.Instantiate(bullet->root(), p, Quat::FromZ(static_cast<float>(i) * 37.0f));
    auto* r = b.GetComponent<game::RicochetBullet>();
    r->destroyTime = 1e9f;
    r->maxRicochets = 1 << 30;
    r->Setup(1250, 1, nullptr);
  }
  for (int i = 0; i < 5; ++i) Frame::Run(1.0f / 60);
}

template <class F>
double MedianMicros(F&& work, int runs) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    auto a = std::chrono::steady_clock::now();
    work();
    t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// The naive frame on the libraries: a Box2D world with the same walls and
// bodies, all-hits rays from every enemy, a path per weapon per unarmed
// enemy, and each enemy's avoidance of the up to 6 nearest within reach.
struct NaiveFrame {
  b2World world{b2Vec2(0, 0)};
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance{
      dtAllocObstacleAvoidanceQuery(), dtFreeObstacleAvoidanceQuery};
  std::vector<b2Body*> enemies;
  std::vector<Vec2> enemyPositions, weaponPositions;
  const NavMesh* mesh = nullptr;

  explicit NaiveFrame(Scene& scene) {
    for (Tilemap* t : scene.FindAll<Tilemap>())
      for (const Rect& r : t->SolidRects()) {
        b2BodyDef def;
        def.position.Set(r.Center().x, r.Center().y);
        b2PolygonShape box;
        box.SetAsBox(r.Size().x / 2, r.Size().y / 2);
        world.CreateBody(&def)->CreateFixture(&box, 0);
      }
    for (game::Enemy* e : scene.FindAll<game::Enemy>()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      Vec2 p = e->transform().position().xy();
      def.position.Set(p.x, p.y);
      b2CircleShape circle;
      circle.m_radius = 0.35f;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&circle, 1);
      body->SetLinearVelocity(b2Vec2(1.5f, 0.5f));
      enemies.push_back(body);
      enemyPositions.push_back(p);
    }
    for (int i = 0; i < kBullets; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.bullet = true;
      Vec2 p = Cell(1 + i % 6, 1 + (i / 6) % 6);
      def.position.Set(p.x, p.y);
      b2CircleShape circle;
      circle.m_radius = 0.08f;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      fixture.density = 1;
      b2Body* body = world.CreateBody(&def);
      body->CreateFixture(&fixture);
      body->SetLinearVelocity(b2Vec2(25, 10));
    }
    for (game::Weapon* w : scene.FindAll<game::Weapon>())
      if (!w->OwnedByEnemy() && !w->OwnedByPlayer()) weaponPositions.push_back(w->transform().position().xy());
    mesh = scene.Service<NavigationWorld>().mesh();
    avoidance->init(6, 0);
  }

  void Avoid() {
    constexpr float kRadius = 0.35f, kReach = 2 * kRadius + 2.5f;
    dtObstacleAvoidanceParams params{0.4f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 5};
    std::vector<std::pair<float, size_t>> near;
    for (size_t i = 0; i < enemies.size(); ++i) {
      b2Vec2 p = enemies[i]->GetPosition(), v = enemies[i]->GetLinearVelocity();
      near.clear();
      for (size_t j = 0; j < enemies.size(); ++j) {
        float d = j == i ? kReach : (enemies[j]->GetPosition() - p).Length();
        if (d < kReach) near.emplace_back(d, j);
      }
      if (near.empty()) continue;
      std::sort(near.begin(), near.end());
      if (near.size() > 6) near.resize(6);
      avoidance->reset();
      for (auto [d, j] : near) {
        b2Vec2 q = enemies[j]->GetPosition(), w = enemies[j]->GetLinearVelocity();
        float qp[3] = {q.x, 0, q.y}, qv[3] = {w.x, 0, w.y};
        avoidance->addCircle(qp, kRadius, qv, qv);
      }
      float self[3] = {p.x, 0, p.y}, vel[3] = {v.x, 0, v.y}, out[3];
      benchmark::DoNotOptimize(avoidance->sampleVelocityAdaptive(self, kRadius, 2.6f, vel, vel, out, &params));
    }
  }

  struct AllHits : b2RayCastCallback {
    std::vector<std::pair<float, b2Fixture*>> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      hits.emplace_back(fraction, f);
      return 1;
    }
  };

  void Run() {
    world.Step(0.02f, 8, 3);
    for (size_t i = 0; i < enemies.size(); ++i) {
      AllHits ray;
      b2Vec2 from = enemies[i]->GetPosition();
      world.RayCast(&ray, from, from + b2Vec2(9, 0));
      std::sort(ray.hits.begin(), ray.hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
      benchmark::DoNotOptimize(ray.hits.data());
    }
    std::vector<Vec2> corners;
    for (int e = 0; e < kUnarmed; ++e)
      for (Vec2 w : weaponPositions)
        benchmark::DoNotOptimize(mesh->FindPath(enemyPositions[static_cast<size_t>(e)], w, corners));
    Avoid();
  }
};

// `target`: the frame whose ratio has a target (the 50-enemy one).
void ReportFrame(int enemies, bool target) {
  LoadLevel(enemies);
  Scene& scene = *SceneManager::activeScene();
  NaiveFrame naive(scene);
  double ours = MedianMicros([] { Frame::Run(1.0f / 60); }, 300);
  double raw = MedianMicros([&] { naive.Run(); }, 300);
  // The weapon search alone: the plain one path per free weapon per unarmed
  // enemy, against the pruned search of the same enemies.
  std::vector<game::Enemy*> unarmed;
  for (game::Enemy* e : scene.FindAll<game::Enemy>())
    if (!e->weapon.Get()) unarmed.push_back(e);
  double plain = MedianMicros(
      [&] {
        std::vector<Vec2> corners;
        for (size_t e = 0; e < unarmed.size(); ++e)
          for (Vec2 w : naive.weaponPositions)
            benchmark::DoNotOptimize(naive.mesh->FindPath(unarmed[e]->transform().position().xy(), w, corners));
      },
      300);
  double pruned = MedianMicros(
      [&] {
        for (game::Enemy* e : unarmed) benchmark::DoNotOptimize(e->NearestFreeWeapon());
      },
      300);
  std::printf("weapon search of %zu unarmed enemies: pruned %.1f us, one path per weapon %.1f us, ratio %.2f\n",
              unarmed.size(), pruned, plain, pruned / plain);
  std::printf(
      "frame, %d enemies (%d unarmed), %d free weapons, %d bullets: ours %.1f us, naive library work %.1f us, "
      "ratio %.2f%s\n",
      enemies, kUnarmed, kFreeWeapons, kBullets, ours, raw, ours / raw, target ? " (target <= 0.5)" : "");
  SceneManager::UnloadAll();
}

// Loads of Warehouse in this process: the first one (nothing loaded yet,
// the nav mesh built, the music opened), reloads that find the nav mesh
// kept in memory (a restart), and reloads that build it again. A fresh
// process from a cold disk is measured by bench_coldload.
void ReportWarehouseLoad() {
  std::string path = SceneManager::SceneFilePath("Warehouse");
  auto load = [&] {
    std::vector<std::string> errors;
    SceneManager::LoadNow(path, errors);
    SceneManager::UnloadAll();
  };
  NavMeshCache::Clear();
  double first = MedianMicros(load, 1);
  double cached = MedianMicros(load, 15);
  double ours = MedianMicros(
      [&] {
        NavMeshCache::Clear();
        load();
      },
      15);
  // Bare: parse the file, build the nav mesh of its tile layers, make the Box2D walls.
  double bare = MedianMicros(
      [&] {
        std::string error;
        benchmark::DoNotOptimize(BareLoad(path, error));
      },
      15);
  std::printf("Warehouse load, first in this process: %.0f us\n", first);
  std::printf("Warehouse reload, nav mesh kept in memory: %.0f us\n", cached);
  std::printf(
      "Warehouse load: ours %.0f us, parse + build + nav mesh + walls bare %.0f us, ratio %.2f (target <= 1.5)\n", ours,
      bare, ours / bare);
}

// Warehouse with no input: the simulation of one frame (no rendering), once settled.
void ReportQuietFrame() {
  std::vector<std::string> errors;
  SceneManager::LoadNow(SceneManager::SceneFilePath("Warehouse"), errors);
  for (int i = 0; i < 60; ++i) Frame::Run(1.0f / 60);
  double us = MedianMicros([] { Frame::Run(1.0f / 60); }, 600);
  std::printf("quiet Warehouse frame, simulation only: %.1f us (target <= 15)\n", us);
  SceneManager::UnloadAll();
}

void BM_LevelFrame(benchmark::State& state) {
  LoadLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) Frame::Run(1.0f / 60);
  SceneManager::UnloadAll();
}
BENCHMARK(BM_LevelFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  game::RegisterGameTypes();
  ReportFrame(50, true);
  ReportFrame(200, false);
  ReportWarehouseLoad();
  ReportQuietFrame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
