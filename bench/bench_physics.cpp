// Physics step of a stress level through our engine against the same work
// done straight on Box2D, in the same run:
//   a 40×40 tile level with 200 wall tiles (merged into rectangles),
//   200 agent-driven dynamic bodies (velocity set every step),
//   30 fast trigger bodies (60 units/s, bullet flag) crossing 20 trigger zones
//   and the bodies, one all-hits ray of 15 units per agent per step,
//   contact events collected and delivered after the step.
// Prints the median step time of both and their ratio (target ≤ 1.2).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

#include "bench/StressLevel.h"

using namespace engine;

namespace {

// Free and Wrap take one tile as one world unit, with the level's lower-left corner at the origin.
constexpr int kSize = bench::kStressLevelSize;
constexpr int kAgents = 200;
constexpr int kBullets = 30;
constexpr int kZones = 20;
// The raw side hands this to b2World::Step, while RunPhysicsStep takes no step length. The two
// sides simulate the same time only while the engine's own fixed step has this value.
constexpr float kStep = 0.02f;
constexpr float kAgentSpeed = 3;
constexpr float kBulletSpeed = 60;
constexpr float kRayLength = 15;

std::vector<std::string> LevelRows() { return bench::StressLevelRows(); }

// Looks up the tiles under the four corners of a square with half side `margin` around p, and
// fails at the first corner that lies on a wall or outside the level.
bool Free(const std::vector<std::string>& rows, Vec2 p, float margin) {
  for (float dx : {-margin, margin})
    for (float dy : {-margin, margin}) {
      // Row 0 is the top of the level while y grows upwards, so the row is flipped: y = 0.3 in a
      // level of 40 gives row 39. The floor comes before the cast because a bare cast would turn
      // -0.3 into column 0 and accept a point outside.
      int col = static_cast<int>(std::floor(p.x + dx)), row = kSize - 1 - static_cast<int>(std::floor(p.y + dy));
      // The range test has to come first, since a negative index cast to size_t would read far
      // past the rows.
      if (col < 0 || row < 0 || col >= kSize || row >= kSize ||
          rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#')
        return false;
    }
  return true;
}

// Deterministic placement shared by both sides.
struct Layout {
  std::vector<std::string> rows = LevelRows();
  std::vector<Vec2> agents, bullets, bulletDirs, zones;
  // One generator feeds all four lists in turn, so changing a count, a margin or the order of the
  // calls moves everything placed afterwards.
  Layout() {
    uint32_t seed = 12345;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and 1 is not reached:
      // a seed of 0x80000000 gives 0.5.
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto place = [&](std::vector<Vec2>& out, int n, float margin) {
      // Draws until n free spots are found, so the level must have enough open floor for the
      // margin. Spots are not tested against each other, and bodies may start out overlapping.
      while (static_cast<int>(out.size()) < n) {
        Vec2 p{1 + next() * (kSize - 2), 1 + next() * (kSize - 2)};
        if (Free(rows, p, margin)) out.push_back(p);
      }
    };
    // The margins are a little larger than the shapes: 0.5 for agents of radius 0.35, 0.2 for
    // bullets of radius 0.1, 0.8 for zones of half side 0.75.
    place(agents, kAgents, 0.5f);
    place(bullets, kBullets, 0.2f);
    place(zones, kZones, 0.8f);
    for (int i = 0; i < kBullets; ++i) bulletDirs.push_back(DirectionOf(next() * 360));
  }
};
const Layout& layout() {
  // Built at the first call and then shared, so both sides and all rounds start from the same
  // positions.
  static Layout l;
  return l;
}

// Depends on nothing but the agent's index and the step: agent 2 at step 5 gets the angle 74 + 10
// = 84. Both sides steer alike as long as each advances its counter once per step.
Vec2 AgentDirection(int i, int step) { return DirectionOf(static_cast<float>(i * 37 + step * 2)); }
Vec2 Wrap(Vec2 p) {
  auto w = [](float v) { return v < 1 ? v + (kSize - 2) : (v > kSize - 1 ? v - (kSize - 2) : v); };
  return {w(p.x), w(p.y)};
}

// Sorts its own copy. An even count yields the upper of the two middle values, and an empty list
// yields 0, which main takes as no result.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
// Step times of every round, by side.
std::map<std::string, std::vector<double>>& samples() {
  // Inserting a key leaves references to other map entries valid, so a benchmark can hold on to
  // its own list.
  static std::map<std::string, std::vector<double>> m;
  return m;
}

// ---- through the engine ----

class BenchAgent : public Component {
 public:
  int index = 0, step = 0;
  size_t hits = 0;
  Ref<Rigidbody2D> body;
  // Looked up once here, so the timed steps do not pay for the search. The level builder adds the
  // Rigidbody2D before it runs the starts.
  void OnStart() override { body = gameObject().GetComponent<Rigidbody2D>(); }
  void OnPhysicsStep() override {
    // The old value of step is used and then advanced, which matches RawLevel::Step reading its
    // counter before raising it.
    Vec2 d = AgentDirection(index, step++);
    body->SetVelocity(d * kAgentSpeed);
    hits += Physics2D::RaycastAll(transform().position().xy(), d, kRayLength).size();
  }
};

class BenchBullet : public Component {
 public:
  int enters = 0;
  void OnPhysicsStep() override {
    Vec2 p = transform().position().xy();
    Vec2 w = Wrap(p);
    // Writes the position just when the bullet has wrapped; otherwise the physics alone moves it.
    if (!(w == p)) transform().SetPosition(Vec3(w));
  }
  void OnTriggerEnter(Collider2D&) override { ++enters; }
};

// The returned scene belongs to SceneManager and is usable until the caller's UnloadAll.
Scene& BuildEngineLevel() {
  SceneManager::SetActive(std::make_unique<Scene>("BenchPhysics"));
  Scene& s = *SceneManager::activeScene();
  const Layout& l = layout();
  GameObject& level = s.CreateObject("Level");
  Tilemap& map = level.AddComponent<Tilemap>();
  map.rows = l.rows;
  map.legend = {TileKind{"#", "", true}, TileKind{".", "", false}};
  for (int i = 0; i < kZones; ++i) {
    GameObject& z = s.CreateObject("Zone");
    z.transform().SetPosition(Vec3(l.zones[static_cast<size_t>(i)]));
    auto& box = z.AddComponent<BoxCollider2D>();
    // Full side lengths here; the raw side passes half of them, 0.75, to SetAsBox.
    box.SetSize({1.5f, 1.5f});
    box.SetTrigger(true);
  }
  for (int i = 0; i < kAgents; ++i) {
    GameObject& a = s.CreateObject("Agent");
    a.SetLayer("Enemy");
    a.transform().SetPosition(Vec3(l.agents[static_cast<size_t>(i)]));
    a.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    a.AddComponent<CircleCollider2D>().SetRadius(0.35f);
    a.AddComponent<BenchAgent>().index = i;
  }
  for (int i = 0; i < kBullets; ++i) {
    GameObject& b = s.CreateObject("Bullet");
    b.SetLayer("Bullet");
    b.transform().SetPosition(Vec3(l.bullets[static_cast<size_t>(i)]));
    auto& rb = b.AddComponent<Rigidbody2D>();
    rb.SetBullet(true);
    rb.SetFixedRotation(true);
    rb.SetVelocity(l.bulletDirs[static_cast<size_t>(i)] * kBulletSpeed);
    auto& c = b.AddComponent<CircleCollider2D>();
    c.SetRadius(0.1f);
    // As triggers the bullets pass through what they touch, so their velocity is set once and
    // wrapping keeps them inside the level.
    c.SetTrigger(true);
    b.AddComponent<BenchBullet>();
  }
  // Starts must run before the first step, because BenchAgent uses the body reference that its
  // OnStart fills in.
  s.RunStarts();
  s.RunPhysicsStep();  // walls and fixtures are made on the first step
  return s;
}

void BM_EngineStep(benchmark::State& state) {
  Scene& s = BuildEngineLevel();
  std::vector<double>& times = samples()["engine"];
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    s.RunPhysicsStep();
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The benchmark is registered with manual time, so each iteration has to report its own.
    // Storing the sample falls outside the measured span.
    state.SetIterationTime(dt);
    times.push_back(dt);
  }
  int enters = 0;
  for (auto* b : s.FindAll<BenchBullet>()) enters += b->enters;
  state.counters["bullet_enters"] = enters;
  // Ends the scene after its bullets have been counted, so the next round builds a new level.
  SceneManager::UnloadAll();
}

// ---- straight on Box2D ----

struct RawLevel : b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  // Owned by `world` and kept in Layout order, so agents[i] is steered as agent i.
  std::vector<b2Body*> agents, bullets;
  std::vector<Vec2> poses;  // what a renderer would read back
  struct Contact {
    b2Fixture *a, *b;
    bool begin;
    b2Vec2 point, normal;
  };
  // Filled by the listener while world.Step runs and worked off afterwards in Step.
  std::vector<Contact> events;
  std::vector<int> enters;
  int step = 0;
  size_t hits = 0;
  float contactSum = 0;

  // Trigger enters and exits, and solid contacts with their point and
  // normal (what a collision-enter hook receives).
  void BeginContact(b2Contact* c) override {
    Contact e{c->GetFixtureA(), c->GetFixtureB(), true, {0, 0}, {0, 0}};
    // Box2D computes no contact points for sensors, so the world manifold would stay unset; those
    // events keep their zeros.
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.point = wm.points[0];
      e.normal = wm.normal;
    }
    events.push_back(e);
  }
  void EndContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      events.push_back({c->GetFixtureA(), c->GetFixtureB(), false, {0, 0}, {0, 0}});
  }

  RawLevel() {
    world.SetContactListener(this);
    // The solver skips sleeping bodies, which would make the raw step cheaper.
    world.SetAllowSleeping(false);
    const Layout& l = layout();
    const PhysicsLayers& layers = PhysicsLayers::Get();
    // Category and mask come from the engine's layer table, so the same pairs of layers may touch
    // on both sides.
    auto filter = [&](const char* name) {
      b2Filter f;
      int i = layers.IndexOf(name);
      f.categoryBits = layers.Category(i);
      f.maskBits = layers.Mask(i);
      return f;
    };
    // Same merged rectangles as the engine's walls: one static body each.
    SceneManager::SetActive(std::make_unique<Scene>("RawRects"));
    GameObject& holder = SceneManager::activeScene()->CreateObject("Level");
    Tilemap& tm = holder.AddComponent<Tilemap>();
    tm.rows = l.rows;
    tm.legend = {TileKind{"#", "", true}, TileKind{".", "", false}};
    // Kept by value, because UnloadAll below destroys the scene that holds tm.
    std::vector<Rect> rects = tm.SolidRects();
    SceneManager::UnloadAll();
    for (const Rect& r : rects) {
      b2BodyDef def;
      def.position.Set(r.Center().x, r.Center().y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      // SetAsBox takes half extents: a rectangle of 3 by 1 is passed as 1.5 and 0.5.
      box.SetAsBox(r.Size().x / 2, r.Size().y / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.filter = filter("Wall");
      body->CreateFixture(&fd);
    }
    for (Vec2 z : l.zones) {
      b2BodyDef def;
      def.position.Set(z.x, z.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.75f, 0.75f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.isSensor = true;
      fd.filter = filter("Default");
      body->CreateFixture(&fd);
    }
    for (Vec2 a : l.agents) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.position.Set(a.x, a.y);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 0.35f;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.filter = filter("Enemy");
      body->CreateFixture(&fd);
      agents.push_back(body);
    }
    for (int i = 0; i < kBullets; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.fixedRotation = true;
      def.bullet = true;
      def.position.Set(l.bullets[static_cast<size_t>(i)].x, l.bullets[static_cast<size_t>(i)].y);
      Vec2 v = l.bulletDirs[static_cast<size_t>(i)] * kBulletSpeed;
      def.linearVelocity.Set(v.x, v.y);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = 0.1f;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.isSensor = true;
      fd.filter = filter("Bullet");
      // Box2D's default user data is 0, which here means "not a bullet", so ids start at 1: bullet
      // 0 stores 1 and is counted in enters[0].
      fd.userData.pointer = static_cast<uintptr_t>(i + 1);
      body->CreateFixture(&fd);
      bullets.push_back(body);
    }
    enters.assign(kBullets, 0);
    poses.resize(agents.size() + bullets.size());
    // One untimed step, like the one at the end of BuildEngineLevel. It writes poses and enters by
    // index, so both must have their size by now.
    Step();
  }

  struct AllHits : b2RayCastCallback {
    struct Hit {
      b2Fixture* f;
      b2Vec2 point, normal;
      float fraction;
    };
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      hits.push_back({f, p, n, fraction});
      // Returning 1 leaves the ray at full length so that further fixtures are reported; returning
      // the fraction would cut it at this hit. Hits come in no fixed order, which is why Step
      // sorts them.
      return 1;
    }
  };

  // Steers and casts rays first, then wraps bullets, solves, reads positions back and delivers the
  // events last.
  void Step() {
    for (size_t i = 0; i < agents.size(); ++i) {
      Vec2 d = AgentDirection(static_cast<int>(i), step);
      agents[i]->SetLinearVelocity(b2Vec2(d.x * kAgentSpeed, d.y * kAgentSpeed));
      AllHits ray;
      b2Vec2 p = agents[i]->GetPosition();
      world.RayCast(&ray, p, p + b2Vec2(d.x * kRayLength, d.y * kRayLength));
      std::sort(ray.hits.begin(), ray.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
      hits += ray.hits.size();
    }
    ++step;
    for (b2Body* b : bullets) {
      Vec2 p{b->GetPosition().x, b->GetPosition().y};
      Vec2 w = Wrap(p);
      // The angle can be given as 0 because bullets start unturned and have fixed rotation.
      // SetTransform leaves the velocity alone.
      if (!(w == p)) b->SetTransform(b2Vec2(w.x, w.y), 0);
    }
    world.Step(kStep, 8, 3);
    for (size_t i = 0; i < agents.size(); ++i) poses[i] = {agents[i]->GetPosition().x, agents[i]->GetPosition().y};
    for (size_t i = 0; i < bullets.size(); ++i)
      poses[agents.size() + i] = {bullets[i]->GetPosition().x, bullets[i]->GetPosition().y};
    for (const Contact& c : events) {
      if (!c.begin) continue;
      // Both fixtures are tested, since a bullet may be either one of the pair.
      for (b2Fixture* f : {c.a, c.b})
        if (uintptr_t id = f->GetUserData().pointer) ++enters[id - 1];
      contactSum += c.normal.x;
    }
    // Without this the next step would count the same contacts again.
    events.clear();
  }
};

void BM_RawBox2DStep(benchmark::State& state) {
  RawLevel level;
  std::vector<double>& times = samples()["raw"];
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    level.Step();
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(dt);
    times.push_back(dt);
  }
  int enters = 0;
  for (int e : level.enters) enters += e;
  state.counters["bullet_enters"] = enters;
}

}  // namespace

int main(int argc, char** argv) {
  SetUpEngine();
  TypeRegistry::Register<BenchAgent>("BenchAgent");
  TypeRegistry::Register<BenchBullet>("BenchBullet");
  // Rounds alternate between the two sides so machine load hits both alike.
  for (int round = 1; round <= 3; ++round) {
    std::string r = "/round" + std::to_string(round);
    // The fixed iteration count gives each side 3 × 1000 samples when no filter is set.
    benchmark::RegisterBenchmark(("BM_EngineStep" + r).c_str(), BM_EngineStep)->UseManualTime()->Iterations(1000);
    benchmark::RegisterBenchmark(("BM_RawBox2DStep" + r).c_str(), BM_RawBox2DStep)->UseManualTime()->Iterations(1000);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  double engine = Median(samples()["engine"]), raw = Median(samples()["raw"]);
  // A benchmark filter can leave one side without samples; its median is then 0 and the ratio is
  // left out.
  if (engine > 0 && raw > 0)
    std::printf(
        "physics step of the stress level: engine median %.1f us, raw Box2D median %.1f us, ratio %.2f "
        "(target <= 1.2)\n",
        engine * 1e6, raw * 1e6, engine / raw);
  benchmark::Shutdown();
  return 0;
}
