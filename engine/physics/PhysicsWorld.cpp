#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct BodyRecord;

// What the world keeps of one enabled collider.
struct ColliderRecord {
  Collider2D* collider = nullptr;  // registered from OnEnable to OnDisable
  uint32_t id = 0;
  BodyRecord* body = nullptr;  // the body its fixtures are on; nullptr until built
  std::vector<b2Fixture*> fixtures;
  unsigned syncedVersion = 0;  // its transform's version when last matched to the body
  Vec2 builtPosition;          // pose relative to the body when built
  float builtAngle = 0;
  Vec2 builtScale{1, 1};
  bool dirty = true;   // (re)build at the next flush
  bool muted = false;  // contact callbacks ignored while its fixtures go away
  bool hasSensor = false;
};

// One Box2D body: a Rigidbody2D's, or the static body of one collider
// that has no Rigidbody2D above it.
struct BodyRecord {
  Rigidbody2D* rb = nullptr;  // nullptr for a collider's own static body
  Transform* transform = nullptr;
  b2Body* body = nullptr;
  unsigned syncedVersion = 0;
  std::vector<ColliderRecord*> colliders;
  b2Vec2 prevPosition{0, 0};
  float prevAngle = 0;
};

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinEdge = 0.005f;  // Box2D welds closer points (0.5 linear slop) and then may abort
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 0.001f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Two colliders that touch (solid) or overlap (trigger).
struct Pair {
  Ref<Collider2D> a, b;  // a has the smaller id
  uint32_t idA = 0, idB = 0;
  int count = 0;  // fixture contacts between them
  bool trigger = false;
  bool enteredA = false, enteredB = false;  // enter delivered to that side
  bool removed = false;                     // one of them left the world: pending events are void
  bool synthetic = false;                   // made by a bullet sweep, not yet confirmed by Box2D
  uint64_t syntheticStep = 0;
};
using PairPtr = std::shared_ptr<Pair>;

uint64_t Key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

struct Event {
  enum Kind { Enter, Exit, Collision } kind;
  PairPtr pair;
  Vec2 point, normal, relativeVelocity;  // collision: normal from a to b, velocity of b relative to a
};

ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

bool LayersMeet(const b2Fixture* a, const b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
  explicit Impl(PhysicsWorld& o) : owner(o), scene(o.scene()) {
    world.SetContactListener(this);
    world.SetAllowSleeping(false);  // a resting body must still notice triggers moved onto it
  }

  PhysicsWorld& owner;
  Scene& scene;
  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<ColliderRecord*> dirty;
  uint32_t nextId = 1;
  uint64_t stepIndex = 0;
  std::unordered_map<uint64_t, PairPtr> pairs;
  std::unordered_map<uint64_t, PairPtr> carried;  // pairs of rebuilt colliders, waiting for the next step
  std::vector<PairPtr> synthetic;
  std::vector<Event> events;
  std::unordered_set<std::string> reported;
  struct RayHit {
    ColliderRecord* record;
    b2Vec2 point, normal;
    float fraction;
    bool stops = false;  // its collider ends the ray (RaycastUntil)
  };
  std::vector<RayHit> rayHits;  // reused by every ray cast
  std::vector<b2Fixture*> sweepFound;
  std::vector<BodyRecord*> writtenBodies;
  std::vector<uint64_t> sweepSeen;

  struct TilemapWalls {
    Ref<Tilemap> map;
    std::vector<Ref<GameObject>> walls;
    bool built = false;
  };
  std::vector<TilemapWalls> tilemaps;
  bool tilemapsScanned = false;
  size_t scannedObjectCount = static_cast<size_t>(-1);

  // ---- reporting ----
  static std::string Who(const Collider2D& c) {
    std::string type = c.TypeName().empty() ? "Collider2D" : c.TypeName();
    return type + " on '" + c.gameObject().name() + "'";
  }
  void ReportOnce(const std::string& message) {
    if (reported.insert(message).second) Scene::ReportError(message);
  }

  // ---- bodies ----
  static b2BodyType TypeOf(const BodyRecord& br) {
    if (!br.rb) return b2_staticBody;
    switch (br.rb->bodyType()) {
      case BodyType::Dynamic:
        return b2_dynamicBody;
      case BodyType::Kinematic:
        return b2_kinematicBody;
      case BodyType::Static:
        return b2_staticBody;
    }
    return b2_staticBody;
  }

  bool PoseOf(const Transform& t, b2Vec2& position, float& angle, const std::string& who) {
    Vec3 p = t.position();
    float a = t.angle();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(a)) {
      ReportOnce(who + ": the position or rotation is not a finite number; the body stays where it was");
      return false;
    }
    position = {p.x, p.y};
    angle = a * kDeg2Rad;
    return true;
  }

  void MakeBody(BodyRecord& br) {
    b2BodyDef def;
    def.type = TypeOf(br);
    PoseOf(*br.transform, def.position, def.angle, "'" + br.transform->gameObject().name() + "'");
    if (br.rb) {
      def.linearVelocity = B2(br.rb->velocity_);
      def.angularVelocity = br.rb->angularVelocity_ * kDeg2Rad;
      def.linearDamping = br.rb->linearDamping();
      def.angularDamping = br.rb->angularDamping();
      def.fixedRotation = br.rb->fixedRotation();
      def.bullet = br.rb->isBullet();
    }
    br.body = world.CreateBody(&def);
    br.syncedVersion = br.transform->version();
    br.prevPosition = br.body->GetPosition();
    br.prevAngle = br.body->GetAngle();
    ApplyMass(br);
  }

  void ApplyMass(BodyRecord& br) {
    if (!br.rb || !br.body || br.body->GetType() != b2_dynamicBody) return;
    br.body->ResetMassData();
    b2MassData md;
    br.body->GetMassData(&md);
    float m = br.rb->mass();
    if (md.mass > 0) {
      float centerInertia = md.I - md.mass * b2Dot(md.center, md.center);
      md.I = centerInertia * (m / md.mass) + m * b2Dot(md.center, md.center);
    } else {
      md.center.SetZero();
      md.I = 0;
    }
    md.mass = m;
    br.body->SetMassData(&md);
  }

  BodyRecord* NewBody(Rigidbody2D* rb, Transform& t) {
    auto owned = std::make_unique<BodyRecord>();
    owned->rb = rb;
    owned->transform = &t;
    BodyRecord* br = owned.get();
    bodies.push_back(std::move(owned));
    MakeBody(*br);
    return br;
  }

  void DeleteBody(BodyRecord* br) {
    if (br->body) world.DestroyBody(br->body);
    br->body = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == br; });
    if (it != bodies.end()) {
      std::swap(*it, bodies.back());
      bodies.pop_back();
    }
  }

  // ---- pairs ----
  void Queue(Event::Kind kind, const PairPtr& p) { events.push_back({kind, p, {}, {}, {}}); }

  // Takes every pair of a collider out of the books (it leaves the world).
  std::vector<PairPtr> TakePairs(uint32_t id) {
    std::vector<PairPtr> out;
    for (auto* map : {&pairs, &carried})
      for (auto it = map->begin(); it != map->end();) {
        if (it->second->idA == id || it->second->idB == id) {
          it->second->removed = true;
          out.push_back(it->second);
          it = map->erase(it);
        } else {
          ++it;
        }
      }
    std::sort(out.begin(), out.end(),
              [](const PairPtr& x, const PairPtr& y) { return x->idA != y->idA ? x->idA < y->idA : x->idB < y->idB; });
    return out;
  }

  // A rebuilt collider keeps its pairs until the next step shows whether
  // the new fixtures still touch.
  void CarryPairs(uint32_t id) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second->idA == id || it->second->idB == id) {
        it->second->count = 0;
        it->second->synthetic = false;
        carried[it->first] = it->second;
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Begin(ColliderRecord* ra, ColliderRecord* rb, bool sensor, b2Contact* contact) {
    uint64_t key = Key(ra->id, rb->id);
    if (auto it = pairs.find(key); it != pairs.end()) {
      Pair& p = *it->second;
      if (p.synthetic) {
        p.synthetic = false;
        p.count = 1;
      } else {
        ++p.count;
      }
      return;
    }
    if (auto it = carried.find(key); it != carried.end()) {
      PairPtr p = it->second;
      carried.erase(it);
      if (p->trigger == sensor) {
        p->count = 1;
        pairs[key] = p;
        return;
      }
      if (p->trigger) Queue(Event::Exit, p);
    }
    auto p = std::make_shared<Pair>();
    bool aFirst = ra->id < rb->id;
    ColliderRecord* first = aFirst ? ra : rb;
    ColliderRecord* second = aFirst ? rb : ra;
    p->a = first->collider;
    p->b = second->collider;
    p->idA = first->id;
    p->idB = second->id;
    p->count = 1;
    p->trigger = sensor;
    pairs[key] = p;
    if (sensor) {
      Queue(Event::Enter, p);
      return;
    }
    Event e{Event::Collision, p, {}, {}, {}};
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 point(0, 0);
    for (int i = 0; i < n; ++i) point += wm.points[i];
    if (n > 0) point *= 1.0f / static_cast<float>(n);
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(point) - bodyA->GetLinearVelocityFromWorldPoint(point);
    Vec2 normal = V2(wm.normal);  // from fixture A to fixture B
    if (!aFirst) {
      normal = -normal;
      rel = -rel;
    }
    e.point = V2(point);
    e.normal = normal;
    e.relativeVelocity = V2(rel);
    events.push_back(std::move(e));
  }

  void BeginContact(b2Contact* contact) override {
    ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    if (ra == rb || ra->muted || rb->muted) return;
    bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Begin(ra, rb, sensor, contact);
  }

  void EndContact(b2Contact* contact) override {
    ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    if (ra == rb || ra->muted || rb->muted) return;
    auto it = pairs.find(Key(ra->id, rb->id));
    if (it == pairs.end()) return;
    PairPtr p = it->second;
    if (--p->count > 0) return;
    pairs.erase(it);
    if (p->trigger) Queue(Event::Exit, p);
  }

  // ---- colliders ----
  static Rigidbody2D* ResolveBody(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled() && rb->record_)
        return rb;
    return nullptr;
  }

  void MarkDirty(ColliderRecord* cr) {
    if (cr->dirty) return;
    cr->dirty = true;
    dirty.push_back(cr);
  }

  void DestroyFixtures(ColliderRecord* cr) {
    cr->muted = true;
    if (cr->body && cr->body->body)
      for (b2Fixture* f : cr->fixtures) cr->body->body->DestroyFixture(f);
    cr->fixtures.clear();
    cr->hasSensor = false;
    cr->muted = false;
  }

  void Detach(ColliderRecord* cr) {
    BodyRecord* br = cr->body;
    if (!br) return;
    std::erase(br->colliders, cr);
    cr->body = nullptr;
    if (!br->rb) DeleteBody(br);  // a collider's own static body goes with it
    else ApplyMass(*br);
  }

  // The collider's pose on its body: position and angle in the body's frame, and scale.
  void RelativePose(const ColliderRecord& cr, const BodyRecord& br, Vec2& position, float& angle, Vec2& scale) {
    const Transform& t = cr.collider->transform();
    Vec3 s = t.lossyScale();
    scale = {s.x, s.y};
    if (&t == br.transform) {
      position = {};
      angle = 0;
      return;
    }
    float bodyAngle = br.body->GetAngle();
    position = Rotate(t.position().xy() - V2(br.body->GetPosition()), -bodyAngle);
    angle = t.angle() * kDeg2Rad - bodyAngle;
  }

  bool PoseChanged(ColliderRecord& cr) {
    if (!cr.body || !cr.body->body) return true;
    Rigidbody2D* rb = ResolveBody(*cr.collider);
    if (rb != cr.body->rb) return true;
    Vec2 p, s;
    float a;
    RelativePose(cr, *cr.body, p, a, s);
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x)); };
    float da = std::remainder(a - cr.builtAngle, 2 * kPi);
    return !near(p.x, cr.builtPosition.x) || !near(p.y, cr.builtPosition.y) || std::fabs(da) > 1e-5f ||
           !near(s.x, cr.builtScale.x) || !near(s.y, cr.builtScale.y);
  }

  // Checks a piece in body space so Box2D never sees what makes it abort.
  static bool UsablePiece(const ShapePiece& piece, std::string& why) {
    if (piece.circle) {
      if (!Finite(piece.center) || !std::isfinite(piece.radius) || piece.radius < kMinRadius) {
        why = "the circle is too small or not finite (radius " + std::to_string(piece.radius) + ")";
        return false;
      }
      return true;
    }
    size_t n = piece.points.size();
    if (n < 3 || n > b2_maxPolygonVertices) {
      why = "a convex piece has " + std::to_string(n) + " points (3 to 8 allowed)";
      return false;
    }
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!Finite(piece.points[i])) {
        why = "a point is not a finite number";
        return false;
      }
      for (size_t j = i + 1; j < n; ++j)
        if (Vec2::Distance(piece.points[i], piece.points[j]) < kMinEdge) {
          why = "the shape is too small (points closer than " + std::to_string(kMinEdge) + ")";
          return false;
        }
      Vec2 u = piece.points[i], v = piece.points[(i + 1) % n];
      area += u.x * v.y - v.x * u.y;
    }
    if (std::fabs(area) * 0.5f < kMinArea) {
      why = "the shape encloses (almost) no area";
      return false;
    }
    return true;
  }

  void Build(ColliderRecord* cr) {
    cr->dirty = false;
    Collider2D& c = *cr->collider;
    if (!c.isActiveAndEnabled()) return;  // on its way out (its OnDisable removes it)
    if (!cr->fixtures.empty()) {
      CarryPairs(cr->id);
      DestroyFixtures(cr);
    }
    Rigidbody2D* rb = ResolveBody(c);
    BodyRecord* target = rb ? rb->record_ : nullptr;
    if (cr->body && (cr->body->rb != rb || (!rb && cr->body->transform != &c.transform()))) Detach(cr);
    if (!target) target = cr->body ? cr->body : NewBody(nullptr, c.transform());
    if (cr->body != target) {
      cr->body = target;
      target->colliders.push_back(cr);
    }
    cr->syncedVersion = c.transform().version();

    std::vector<ShapePiece> pieces;
    std::string error;
    if (!c.LocalShapes(pieces, error)) {
      ReportOnce(Who(c) + ": " + error + "; the collider is left out of physics");
      return;
    }
    Vec2 relPos, scale;
    float relAngle;
    RelativePose(*cr, *target, relPos, relAngle, scale);
    cr->builtPosition = relPos;
    cr->builtAngle = relAngle;
    cr->builtScale = scale;
    if (!Finite(scale) || scale.x == 0 || scale.y == 0) {
      ReportOnce(Who(c) + ": the object's scale is zero or not finite; the collider is left out of physics");
      return;
    }
    auto toBody = [&](Vec2 p) { return relPos + Rotate({p.x * scale.x, p.y * scale.y}, relAngle); };
    float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    for (ShapePiece& piece : pieces) {
      if (piece.circle) {
        piece.center = toBody(piece.center);
        piece.radius *= radiusScale;
      } else {
        for (Vec2& p : piece.points) p = toBody(p);
        float area = 0;
        for (size_t i = 0, n = piece.points.size(); i < n; ++i) {
          Vec2 u = piece.points[i], v = piece.points[(i + 1) % n];
          area += u.x * v.y - v.x * u.y;
        }
        if (area < 0) std::reverse(piece.points.begin(), piece.points.end());
      }
      std::string why;
      if (!UsablePiece(piece, why)) {
        ReportOnce(Who(c) + ": " + why + "; the collider is left out of physics");
        return;
      }
    }

    const PhysicsLayers& layers = PhysicsLayers::Get();
    const std::string& layerName = c.gameObject().layer();
    int layer = layers.IndexOf(layerName);
    if (layer < 0) {
      std::string known;
      for (auto& n : layers.names()) known += (known.empty() ? "" : ", ") + n;
      ReportOnce(Who(c) + ": unknown physics layer '" + layerName + "' (physics.json lists " + known +
                 "); using 'Default'");
      layer = std::max(0, layers.IndexOf("Default"));
    }
    b2FixtureDef def;
    def.density = 1;
    def.friction = c.friction();
    def.restitution = c.bounciness();
    def.isSensor = c.isTrigger();
    def.filter.categoryBits = layers.Category(layer);
    def.filter.maskBits = layers.Mask(layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(cr);
    for (const ShapePiece& piece : pieces) {
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (piece.circle) {
        circle.m_p = B2(piece.center);
        circle.m_radius = piece.radius;
        def.shape = &circle;
      } else {
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.points.size(); ++i) pts[i] = B2(piece.points[i]);
        polygon.Set(pts, static_cast<int32>(piece.points.size()));
        def.shape = &polygon;
      }
      cr->fixtures.push_back(target->body->CreateFixture(&def));
    }
    cr->hasSensor = c.isTrigger();
    ApplyMass(*target);
  }

  void Flush() {
    if (world.IsLocked()) return;
    if (!tilemapsScanned && !scene.building()) ScanTilemaps();
    while (!dirty.empty()) {
      std::vector<ColliderRecord*> batch;
      batch.swap(dirty);
      for (ColliderRecord* cr : batch)
        if (cr->dirty) Build(cr);
    }
  }

  // ---- delivery ----
  bool Delivering() const { return SceneManager::activeScene() == &scene; }

  // Calls `hook` on the enabled components of the collider's object and of
  // its body's object, while `valid()` holds. Objects and components are
  // freed only at the end of the frame, so plain pointers hold through the
  // delivery; components added by a hook are appended and get the call too.
  template <class Hook, class Valid>
  void SendToSide(Collider2D& own, Hook&& hook, Valid&& valid) {
    GameObject* first = &own.gameObject();
    Rigidbody2D* rb = own.record_ && own.record_->body ? own.record_->body->rb : own.attachedRigidbody();
    GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
    SendToObject(*first, hook, valid);
    if (second && second->Alive()) SendToObject(*second, hook, valid);
  }

  template <class Hook, class Valid>
  void SendToObject(GameObject& o, Hook& hook, Valid& valid) {
    for (size_t i = 1; i < o.components().size(); ++i) {
      if (o.destroying() || !o.activeInHierarchy() || !valid()) return;
      Component* comp = o.components()[i].get();
      if (!comp->isActiveAndEnabled()) continue;
      try {
        hook(*comp);
      } catch (const std::exception& e) {
        Scene::ReportError(comp->TypeName() + " on '" + comp->gameObject().name() + "': contact hook: " + e.what());
      }
    }
  }

  void DeliverEnter(const PairPtr& p) {
    Collider2D* a = p->a.Get();
    Collider2D* b = p->b.Get();
    if (p->removed || !a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
    auto valid = [&] {
      return !p->removed && p->a.Get() && p->b.Get() && a->isActiveAndEnabled() && b->isActiveAndEnabled();
    };
    p->enteredA = true;
    SendToSide(
        *a, [&](Component& c) { c.OnTriggerEnter(*b); }, valid);
    if (!valid()) return;
    p->enteredB = true;
    SendToSide(
        *b, [&](Component& c) { c.OnTriggerEnter(*a); }, valid);
  }

  // Exit to each side that had the enter; `other` may be on its way out
  // (switched off or destroyed), but must still exist.
  void DeliverExit(const PairPtr& p) {
    Collider2D* a = p->a.Get();
    Collider2D* b = p->b.Get();
    bool toA = p->enteredA, toB = p->enteredB;
    p->enteredA = p->enteredB = false;
    if (!a || !b) return;
    auto valid = [&] { return p->a.Get() && p->b.Get(); };
    if (toA)
      SendToSide(
          *a, [&](Component& c) { c.OnTriggerExit(*b); }, valid);
    if (toB && valid())
      SendToSide(
          *b, [&](Component& c) { c.OnTriggerExit(*a); }, valid);
  }

  void DeliverCollision(const Event& e) {
    const PairPtr& p = e.pair;
    Collider2D* a = p->a.Get();
    Collider2D* b = p->b.Get();
    if (p->removed || !a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
    auto valid = [&] {
      return !p->removed && p->a.Get() && p->b.Get() && a->isActiveAndEnabled() && b->isActiveAndEnabled();
    };
    Collision2D forA{p->b, p->a, Ref<Rigidbody2D>(b->attachedRigidbody()), e.point, -e.normal, e.relativeVelocity};
    Collision2D forB{p->a, p->b, Ref<Rigidbody2D>(a->attachedRigidbody()), e.point, e.normal, -e.relativeVelocity};
    SendToSide(
        *a, [&](Component& c) { c.OnCollisionEnter(forA); }, valid);
    if (valid())
      SendToSide(
          *b, [&](Component& c) { c.OnCollisionEnter(forB); }, valid);
  }

  void DeliverEvents() {
    for (int round = 0; round < 8 && !events.empty(); ++round) {
      std::vector<Event> batch;
      batch.swap(events);
      if (!Delivering()) continue;
      for (const Event& e : batch) {
        switch (e.kind) {
          case Event::Enter:
            DeliverEnter(e.pair);
            break;
          case Event::Exit:
            DeliverExit(e.pair);
            break;
          case Event::Collision:
            DeliverCollision(e);
            break;
        }
      }
    }
  }

  // A collider leaves the world: exits of the triggers it was in go out now.
  void DeliverRemoved(const std::vector<PairPtr>& removed) {
    if (!Delivering()) return;
    for (const PairPtr& p : removed)
      if (p->trigger && (p->enteredA || p->enteredB)) DeliverExit(p);
  }

  // ---- the step ----
  void SyncTransforms() {
    for (auto& owned : bodies) {
      BodyRecord& br = *owned;
      unsigned v = br.transform->version();
      if (v != br.syncedVersion) {
        br.syncedVersion = v;
        b2Vec2 p;
        float a;
        if (PoseOf(*br.transform, p, a, "'" + br.transform->gameObject().name() + "'")) {
          br.body->SetTransform(p, a);
          br.body->SetAwake(true);
        }
      }
      for (ColliderRecord* cr : br.colliders) {
        unsigned cv = cr->collider->transform().version();
        if (cv == cr->syncedVersion) continue;
        cr->syncedVersion = cv;
        if (PoseChanged(*cr)) MarkDirty(cr);
      }
    }
    Flush();
  }

  void SweepBullets(std::vector<Event>& out) {
    std::vector<std::pair<float, PairPtr>> bodyHits;
    for (auto& owned : bodies) {
      BodyRecord& br = *owned;
      if (!br.rb || !br.rb->isBullet() || br.body->GetType() != b2_dynamicBody) continue;
      bool anySensor = std::any_of(br.colliders.begin(), br.colliders.end(), [](auto* c) { return c->hasSensor; });
      if (!anySensor) continue;
      b2Vec2 p1 = br.body->GetPosition();
      b2Vec2 delta = p1 - br.prevPosition;
      float moved = delta.Length();
      if (moved < 1e-4f) continue;
      bodyHits.clear();
      std::vector<uint64_t>& seen = sweepSeen;
      seen.clear();
      for (ColliderRecord* cr : br.colliders) {
        if (!cr->hasSensor) continue;
        for (b2Fixture* f : cr->fixtures) {
          b2AABB box = f->GetAABB(0);
          b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
          // A move shorter than the shape itself cannot jump over anything:
          // Box2D's own overlap test sees it.
          if (moved <= std::min(half.x, half.y) * 1.8f) continue;
          b2AABB swept;
          swept.lowerBound = b2Min(box.lowerBound, box.lowerBound - delta);
          swept.upperBound = b2Max(box.upperBound, box.upperBound - delta);
          struct Query : b2QueryCallback {
            std::vector<b2Fixture*>* found;
            bool ReportFixture(b2Fixture* g) override {
              found->push_back(g);
              return true;
            }
          } query;
          sweepFound.clear();
          query.found = &sweepFound;
          world.QueryAABB(&query, swept);
          b2Vec2 center0 = 0.5f * (box.lowerBound + box.upperBound) - delta;
          for (b2Fixture* g : sweepFound) {
            ColliderRecord* other = RecordOf(g);
            if (g->GetBody() == br.body || other == cr || other->muted || !LayersMeet(f, g)) continue;
            uint64_t key = Key(cr->id, other->id);
            if (std::find(seen.begin(), seen.end(), key) != seen.end() || pairs.count(key) || carried.count(key))
              continue;
            // Where the shape's box first meets the other's (for the order of hits).
            b2AABB target = g->GetAABB(0);
            target.lowerBound -= half;
            target.upperBound += half;
            float enter = 0, leave = 1;
            bool crosses = true;
            for (int axis = 0; axis < 2 && crosses; ++axis) {
              float o = axis ? center0.y : center0.x, v = axis ? delta.y : delta.x;
              float lo = axis ? target.lowerBound.y : target.lowerBound.x;
              float hi = axis ? target.upperBound.y : target.upperBound.x;
              if (std::fabs(v) < 1e-9f) {
                crosses = o >= lo && o <= hi;
                continue;
              }
              float t0 = (lo - o) / v, t1 = (hi - o) / v;
              if (t0 > t1) std::swap(t0, t1);
              enter = std::max(enter, t0);
              leave = std::min(leave, t1);
              crosses = enter <= leave;
            }
            if (!crosses) continue;
            bool inside = b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, br.body->GetTransform(),
                                        g->GetBody()->GetTransform());
            float t = enter;
            if (!inside) {
              b2TOIInput in;
              in.proxyA.Set(f->GetShape(), 0);
              in.proxyB.Set(g->GetShape(), 0);
              in.sweepA.localCenter.SetZero();
              in.sweepA.c0 = br.prevPosition;
              in.sweepA.c = p1;
              in.sweepA.a0 = br.prevAngle;
              in.sweepA.a = br.body->GetAngle();
              in.sweepA.alpha0 = 0;
              in.sweepB.localCenter.SetZero();
              in.sweepB.c0 = in.sweepB.c = g->GetBody()->GetPosition();
              in.sweepB.a0 = in.sweepB.a = g->GetBody()->GetAngle();
              in.sweepB.alpha0 = 0;
              in.tMax = 1;
              b2TOIOutput result;
              b2TimeOfImpact(&result, &in);
              if (result.state == b2TOIOutput::e_touching) t = result.t;
              else if (result.state == b2TOIOutput::e_overlapped) t = 0;
              else continue;
            }
            seen.push_back(key);
            auto p = std::make_shared<Pair>();
            bool mine = cr->id < other->id;
            p->a = mine ? cr->collider : other->collider;
            p->b = mine ? other->collider : cr->collider;
            p->idA = std::min(cr->id, other->id);
            p->idB = std::max(cr->id, other->id);
            p->trigger = true;
            if (inside) {
              // Still inside: Box2D takes the pair over at its next step.
              p->synthetic = true;
              p->syntheticStep = stepIndex;
              pairs[key] = p;
              synthetic.push_back(p);
            } else {
              p->count = -1;  // passed through within the step: enter and exit
            }
            bodyHits.emplace_back(t, p);
          }
        }
      }
      std::stable_sort(bodyHits.begin(), bodyHits.end(), [](auto& x, auto& y) { return x.first < y.first; });
      for (auto& [t, p] : bodyHits) {
        out.push_back({Event::Enter, p, {}, {}, {}});
        if (p->count < 0) out.push_back({Event::Exit, p, {}, {}, {}});
      }
    }
  }

  void Step(float dt) {
    SyncTransforms();
    for (auto& owned : bodies) {
      owned->prevPosition = owned->body->GetPosition();
      owned->prevAngle = owned->body->GetAngle();
    }
    world.Step(dt, kVelocityIterations, kPositionIterations);
    ++stepIndex;

    // Rebuilt colliders whose new fixtures no longer touch: they left.
    for (auto& [key, p] : carried)
      if (p->trigger) Queue(Event::Exit, p);
    carried.clear();
    // Swept overlaps Box2D did not confirm.
    std::erase_if(synthetic, [&](const PairPtr& p) {
      if (!p->synthetic || p->removed) return true;
      if (p->syntheticStep >= stepIndex) return false;  // made after this step
      auto it = pairs.find(Key(p->idA, p->idB));
      if (it != pairs.end() && it->second == p) pairs.erase(it);
      Queue(Event::Exit, p);
      return true;
    });
    SweepBullets(events);

    // Poses back to the transforms.
    std::vector<BodyRecord*>& written = writtenBodies;
    written.clear();
    for (auto& owned : bodies) {
      BodyRecord& br = *owned;
      if (!br.rb || br.body->GetType() == b2_staticBody) continue;
      b2Vec2 p = br.body->GetPosition();
      float a = br.body->GetAngle();
      if (p == br.prevPosition && a == br.prevAngle) continue;
      Transform& t = *br.transform;
      t.SetPosition({p.x, p.y, t.position().z});
      if (a != br.prevAngle) t.SetAngle(a * kRad2Deg);
      written.push_back(&br);
    }
    for (BodyRecord* br : written) {
      br->syncedVersion = br->transform->version();
      for (ColliderRecord* cr : br->colliders) cr->syncedVersion = cr->collider->transform().version();
    }
    DeliverEvents();
  }

  // ---- walls ----
  // Finds tile layers when objects came or went (cheap otherwise), and
  // keeps the walls of known ones in step with their enabled flag.
  void ScanTilemaps() {
    tilemapsScanned = true;
    if (scene.objects().size() != scannedObjectCount) {
      scannedObjectCount = scene.objects().size();
      for (auto& o : scene.objects()) {
        if (o->destroying()) continue;
        for (Tilemap* t : o->GetComponents<Tilemap>())
          if (std::none_of(tilemaps.begin(), tilemaps.end(), [&](auto& e) { return e.map.Get() == t; }))
            tilemaps.push_back({Ref<Tilemap>(t), {}, false});
      }
    }
    for (auto it = tilemaps.begin(); it != tilemaps.end();) {
      Tilemap* t = it->map.Get();
      if (!t) {
        for (auto& w : it->walls)
          if (GameObject* o = w.Get()) scene.Destroy(*o);
        it = tilemaps.erase(it);
        continue;
      }
      bool want = t->isActiveAndEnabled();
      if (want && !it->built) BuildWalls(*it);
      if (it->built)
        for (auto& w : it->walls)
          if (GameObject* o = w.Get(); o && o->activeSelf() != t->enabled()) o->SetActive(t->enabled());
      ++it;
    }
  }

  void BuildWalls(TilemapWalls& entry) {
    entry.built = true;
    Tilemap& map = *entry.map;
    Transform& parent = map.transform();
    Vec3 s = parent.lossyScale();
    if (s.x == 0 || s.y == 0) return;
    for (const Rect& r : map.SolidRects()) {
      GameObject& wall = scene.CreateObject("Wall", &parent);
      wall.SetTag("Wall");
      wall.SetLayer("Wall");
      Vec2 c = r.Center();
      wall.transform().SetPosition({c.x, c.y, parent.position().z});
      wall.transform().SetRotation(Quat::Identity());
      Vec2 size = r.Size();
      wall.AddComponent<BoxCollider2D>().SetSize({size.x / std::fabs(s.x), size.y / std::fabs(s.y)});
      entry.walls.emplace_back(wall);
    }
  }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene), impl_(std::make_unique<Impl>(*this)) {}

// Components unregister in their OnDisable, which the scene runs before
// it lets go of its services.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnSceneLoaded() {
  impl_->ScanTilemaps();
  impl_->Flush();
}

void PhysicsWorld::StepPhysics(float dt) {
  if (dt <= 0) return;
  impl_->Step(dt);
}

void PhysicsWorld::EndFrame() { impl_->ScanTilemaps(); }

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

size_t PhysicsWorld::fixtureCount() const {
  size_t n = 0;
  for (auto& cr : impl_->colliders) n += cr->fixtures.size();
  return n;
}

std::vector<GameObject*> PhysicsWorld::WallsOf(const Tilemap& tilemap) {
  impl_->Flush();
  std::vector<GameObject*> out;
  for (auto& e : impl_->tilemaps)
    if (e.map.Get() == &tilemap)
      for (auto& w : e.walls)
        if (GameObject* o = w.Get()) out.push_back(o);
  return out;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask,
                                                   const RayStop* stops) {
  impl_->Flush();
  std::vector<RaycastHit2D> out;
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(length) || length <= 0) return out;
  Vec2 d = direction.Normalized();
  if (d.SqrLength() == 0) return out;
  // One walk of the broad-phase tree. Box2D's own ray cast skips shapes that
  // contain the origin; those are hits at distance 0 (the caster's own
  // collider must be among the hits).
  struct Ray {
    const b2BroadPhase* broadPhase;
    b2Vec2 origin, normalIn;
    uint32_t mask;
    const RayStop* stops;
    std::vector<Impl::RayHit>* hits;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      if ((f->GetFilterData().categoryBits & mask) == 0) return input.maxFraction;
      b2RayCastOutput result;
      if (f->RayCast(&result, input, proxy->childIndex)) {
        b2Vec2 point = input.p1 + result.fraction * (input.p2 - input.p1);
        hits->push_back({RecordOf(f), point, result.normal, result.fraction});
      } else if (proxy->aabb.lowerBound.x <= origin.x && origin.x <= proxy->aabb.upperBound.x &&
                 proxy->aabb.lowerBound.y <= origin.y && origin.y <= proxy->aabb.upperBound.y && f->TestPoint(origin)) {
        hits->push_back({RecordOf(f), origin, normalIn, 0.0f});
      } else {
        return input.maxFraction;
      }
      // A stopping collider shortens the ray to just past itself: hits level
      // with it are still found (0 would end the whole cast in Box2D).
      Impl::RayHit& hit = hits->back();
      hit.stops = stops && hit.record->collider && (*stops)(*hit.record->collider);
      return hit.stops ? std::min(input.maxFraction, std::nextafter(hit.fraction, 2.0f)) : input.maxFraction;
    }
  };
  std::vector<Impl::RayHit>& hits = impl_->rayHits;
  hits.clear();
  b2RayCastInput input;
  input.p1 = B2(origin);
  input.p2 = B2(origin + d * length);
  input.maxFraction = 1;
  const b2BroadPhase& broadPhase = impl_->world.GetContactManager().m_broadPhase;
  Ray ray{&broadPhase, input.p1, B2(-d), layerMask, stops, &hits};
  broadPhase.RayCast(&ray, input);

  // One hit per collider (its nearest piece), nearest first.
  std::sort(hits.begin(), hits.end(), [](const Impl::RayHit& a, const Impl::RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.record->id < b.record->id;
  });
  out.reserve(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    const Impl::RayHit& h = hits[i];
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = hits[j].record == h.record;
    if (seen) continue;
    out.push_back({Ref<Collider2D>(h.record->collider), V2(h.point), V2(h.normal), h.fraction * length, h.fraction});
    if (h.stops) break;  // nothing behind it
  }
  return out;
}

float PhysicsWorld::BoundsDistance(const Collider2D& collider, Vec2 point) {
  impl_->Flush();
  const ColliderRecord* cr = collider.record_;
  if (!cr || cr->fixtures.empty()) return INFINITY;
  b2AABB box = cr->fixtures.front()->GetAABB(0);
  for (b2Fixture* f : cr->fixtures)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
  float dx = std::max({box.lowerBound.x - point.x, 0.0f, point.x - box.upperBound.x});
  float dy = std::max({box.lowerBound.y - point.y, 0.0f, point.y - box.upperBound.y});
  return std::sqrt(dx * dx + dy * dy);
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.record_) return;
  rb.record_ = impl_->NewBody(&rb, rb.transform());
  rb.world_ = this;
  // Colliders here or below may now belong to this body.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->record_) impl_->MarkDirty(c->record_);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  BodyRecord* br = rb.record_;
  if (!br) return;
  rb.velocity_ = V2(br->body->GetLinearVelocity());
  rb.angularVelocity_ = br->body->GetAngularVelocity() * kRad2Deg;
  std::vector<PairPtr> removed;
  for (ColliderRecord* cr : std::vector<ColliderRecord*>(br->colliders)) {
    auto taken = impl_->TakePairs(cr->id);
    removed.insert(removed.end(), taken.begin(), taken.end());
    impl_->DestroyFixtures(cr);
    cr->body = nullptr;
    impl_->MarkDirty(cr);  // re-attached to what remains above it at the next step
  }
  br->colliders.clear();
  rb.record_ = nullptr;
  rb.world_ = nullptr;
  impl_->DeleteBody(br);
  impl_->DeliverRemoved(removed);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
  BodyRecord* br = rb.record_;
  if (!br) return;
  br->body->SetLinearDamping(rb.linearDamping());
  br->body->SetAngularDamping(rb.angularDamping());
  if (br->body->IsFixedRotation() != rb.fixedRotation()) br->body->SetFixedRotation(rb.fixedRotation());
  br->body->SetBullet(rb.isBullet());
  impl_->ApplyMass(*br);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
  BodyRecord* br = rb.record_;
  if (!br) return;
  // Box2D drops the body's contacts on a type change; the pairs wait for
  // the next step so nothing leaves and re-enters for it.
  for (ColliderRecord* cr : br->colliders) {
    impl_->CarryPairs(cr->id);
    cr->muted = true;
  }
  br->body->SetType(Impl::TypeOf(*br));
  for (ColliderRecord* cr : br->colliders) cr->muted = false;
  // SetType only touches the proxies; this makes the next step look for the
  // new contacts before it collides, so carried pairs are confirmed in it.
  br->body->SetTransform(br->body->GetPosition(), br->body->GetAngle());
  if (rb.bodyType() != BodyType::Dynamic) {
    br->body->SetLinearVelocity(b2Vec2(0, 0));
    br->body->SetAngularVelocity(0);
  }
  br->body->SetAwake(true);
  impl_->ApplyMass(*br);
}

bool PhysicsWorld::HasBody(const Rigidbody2D& rb) const { return rb.record_ && rb.record_->body; }
Vec2 PhysicsWorld::Velocity(const Rigidbody2D& rb) const { return V2(rb.record_->body->GetLinearVelocity()); }
void PhysicsWorld::SetVelocity(Rigidbody2D& rb, Vec2 v) {
  rb.record_->body->SetLinearVelocity(B2(v));
  rb.record_->body->SetAwake(true);
}
float PhysicsWorld::AngularVelocity(const Rigidbody2D& rb) const {
  return rb.record_->body->GetAngularVelocity() * kRad2Deg;
}
void PhysicsWorld::SetAngularVelocity(Rigidbody2D& rb, float degreesPerSecond) {
  rb.record_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}
// A transform moved since the last step is where the body is about to be:
// reading (or turning) the body must not undo a teleport.
Vec2 PhysicsWorld::Position(const Rigidbody2D& rb) const {
  const BodyRecord& br = *rb.record_;
  if (br.transform->version() != br.syncedVersion) return br.transform->position().xy();
  return V2(br.body->GetPosition());
}
float PhysicsWorld::Rotation(const Rigidbody2D& rb) const {
  const BodyRecord& br = *rb.record_;
  if (br.transform->version() != br.syncedVersion) return br.transform->angle();
  return br.body->GetAngle() * kRad2Deg;
}

void PhysicsWorld::SetPose(Rigidbody2D& rb, Vec2 position, float degrees) {
  BodyRecord* br = rb.record_;
  br->body->SetTransform(B2(position), degrees * kDeg2Rad);
  br->body->SetAwake(true);
  br->syncedVersion = br->transform->version();
}

void PhysicsWorld::ApplyImpulse(Rigidbody2D& rb, Vec2 impulse) {
  rb.record_->body->ApplyLinearImpulseToCenter(B2(impulse), true);
}
void PhysicsWorld::ApplyForce(Rigidbody2D& rb, Vec2 force) { rb.record_->body->ApplyForceToCenter(B2(force), true); }

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.record_) return;
  // Refuse a broken shape at once, naming it.
  std::vector<ShapePiece> pieces;
  std::string error;
  if (!c.LocalShapes(pieces, error))
    impl_->ReportOnce(Impl::Who(c) + ": " + error + "; the collider is left out of physics");
  auto owned = std::make_unique<ColliderRecord>();
  owned->collider = &c;
  owned->id = impl_->nextId++;
  owned->dirty = false;
  c.record_ = owned.get();
  c.world_ = this;
  impl_->colliders.push_back(std::move(owned));
  impl_->MarkDirty(c.record_);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  ColliderRecord* cr = c.record_;
  if (!cr) return;
  std::vector<PairPtr> removed = impl_->TakePairs(cr->id);
  impl_->DestroyFixtures(cr);
  impl_->Detach(cr);
  std::erase(impl_->dirty, cr);
  c.record_ = nullptr;
  c.world_ = nullptr;
  auto it = std::find_if(impl_->colliders.begin(), impl_->colliders.end(), [&](auto& r) { return r.get() == cr; });
  if (it != impl_->colliders.end()) {
    std::swap(*it, impl_->colliders.back());
    impl_->colliders.pop_back();
  }
  impl_->DeliverRemoved(removed);
}

void PhysicsWorld::ColliderChanged(Collider2D& c) {
  if (c.record_) impl_->MarkDirty(c.record_);
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D& c) const {
  return c.record_ && c.record_->body ? c.record_->body->rb : nullptr;
}

}  // namespace engine
