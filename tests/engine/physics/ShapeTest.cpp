/*
 * Checks how collider shapes and physics layers are validated and queried. Broken shapes, whether
 * loaded from scene text or made at run time, must end as a reported message and a missing
 * fixture, while the rest of the world keeps stepping. Polygon splitting and layer file parsing
 * are tested as plain functions, without a scene. The closest point, overlap and raycast queries
 * run against colliders loaded into the fixture's scene. The last test reads the layer table the
 * game ships with, so editing that table can break it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// One refused shape: name becomes the test's suffix, component is the collider's JSON, and
// expected is a fragment the message must contain.
struct BrokenShape {
  const char* name;
  std::string component;
  std::string expected;  // part of the message
};

class BrokenShapes : public PhysicsFixture, public ::testing::WithParamInterface<BrokenShape> {};

// Debian's Box2D aborts on these; they must be refused with a message
// naming the object and component, and the rest of the scene runs.
TEST_P(BrokenShapes, AreRefusedWithAMessage) {
  const BrokenShape& c = GetParam();
  // The collider text is spliced in behind a Rigidbody2D, so the broken shape belongs to an object
  // with a body of its own. The second object has a valid box and shows that one refusal doesn't
  // stop the others.
  Scene& scene = LoadObjects(R"(
    { "name": "Broken", "components": [ { "type": "Rigidbody2D" }, )" +
                             c.component + R"( ] },
    { "name": "Fine", "position": [0, 5], "components": [ { "type": "BoxCollider2D" } ] })");
  Steps(2);
  // Must be an ASSERT: the next lines index reported[0], which doesn't exist if nothing was
  // reported.
  ASSERT_FALSE(reported.empty());
  EXPECT_NE(reported[0].find("on 'Broken'"), std::string::npos) << reported[0];
  EXPECT_NE(reported[0].find(c.expected), std::string::npos) << reported[0];
  EXPECT_EQ(scene.Service<PhysicsWorld>().fixtureCount(), 1u) << "only the sound collider";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BrokenShapes,
    ::testing::Values(
        BrokenShape{"TinyBox", R"({ "type": "BoxCollider2D", "size": [0.001, 1] })", "too small"},
        BrokenShape{"TwoPoints", R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 0]] })", "at least 3 points"},
        BrokenShape{"Flat", R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [2, 0]] })", "no area"},
        BrokenShape{"Crossing", R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [1, 0], [0, 1]] })",
                    "cross"},
        BrokenShape{"Repeated", R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 0], [0, 1]] })",
                    "coincide"}),
    [](const ::testing::TestParamInfo<BrokenShape>& param) { return std::string(param.param.name); });

// Goes through three faults in turn, and the size of reported counts them, so each step may add
// exactly one message.
TEST_F(PhysicsFixture, ShapesBrokenAtRunTimeAreRefusedToo) {
  Scene& scene = LoadObjects(R"(
    { "name": "Ball", "components": [ { "type": "Rigidbody2D" }, { "type": "CircleCollider2D" } ] })");
  Steps(1);
  // The circle was valid on the first step. The change is judged on the next one, which removes
  // its fixture and leaves a count of 0.
  Object("Ball").GetComponent<CircleCollider2D>()->SetRadius(NAN);
  Steps(1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("CircleCollider2D on 'Ball': radius and offset must be finite"), std::string::npos);
  EXPECT_EQ(scene.Service<PhysicsWorld>().fixtureCount(), 0u);
  // The radius becomes valid again in the same go, so the zero x scale is the only fault left for
  // the second message.
  Object("Ball").transform().SetLocalScale({0, 1, 1});
  Object("Ball").GetComponent<CircleCollider2D>()->SetRadius(1);
  Steps(1);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("scale"), std::string::npos) << reported[1];
  // No step follows: the call itself reports the NaN, and the body keeps a finite velocity.
  Body("Ball").SetVelocity({NAN, 0});
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_TRUE(std::isfinite(Body("Ball").velocity().x));
}

TEST(ConvexSplitTest, ConcaveAndLargePolygonsBecomeConvexPiecesOfAtMostEight) {
  std::vector<std::vector<Vec2>> pieces;
  std::string error;
  std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // clockwise or not, it is an L
  ASSERT_TRUE(SplitConvex(ell, 8, pieces, error)) << error;
  EXPECT_GE(pieces.size(), 2u);
  // The pieces must cover the L without gaps or overlaps, so their areas add up to the whole: 3 x
  // 1 for the foot plus 1 x 2 for the upright gives 5.
  float area = 0;
  for (auto& p : pieces) {
    EXPECT_TRUE(IsConvex(p));
    EXPECT_LE(p.size(), 8u);
    area += PolygonArea(p);
  }
  EXPECT_NEAR(area, 5.0f, 1e-4f);
  std::vector<Vec2> ring;
  // Twenty points, 18 degrees apart, make a full turn. The shape is already convex, so it is split
  // only because it has more than eight corners.
  for (int i = 0; i < 20; ++i) ring.push_back(DirectionOf(-18.0f * static_cast<float>(i)));  // clockwise
  ASSERT_TRUE(SplitConvex(ring, 8, pieces, error)) << error;
  // Each cut adds two corners to the total, so k pieces share 20 + 2(k - 1) corners. With at most
  // 8 per piece that needs 18 <= 6k, hence at least 3.
  EXPECT_GE(pieces.size(), 3u);
  area = 0;
  for (auto& p : pieces) {
    EXPECT_LE(p.size(), 8u);
    area += PolygonArea(p);
  }
  // The ring runs clockwise, so the absolute value is taken to compare sizes whatever the sign of
  // its area.
  EXPECT_NEAR(area, std::fabs(PolygonArea(ring)), 1e-4f);
}

// The three objects cover a turned box with an offset, a concave polygon made of several pieces,
// and a scaled circle. Expected values are in world space.
TEST_F(PhysicsFixture, ClosestPointFollowsTheShapeAndItsPose) {
  LoadObjects(R"(
    { "name": "Box", "position": [10, 0], "rotation": 90, "components": [
        { "type": "BoxCollider2D", "size": [4, 2], "offset": [1, 0] } ] },
    { "name": "Ell", "position": [0, 10], "components": [
        { "type": "PolygonCollider2D", "points": [[0, 0], [3, 0], [3, 1], [1, 1], [1, 3], [0, 3]] } ] },
    { "name": "Ball", "position": [-10, 0], "scale": [2, 2, 1], "components": [ { "type": "CircleCollider2D" } ] })");
  auto* box = Object("Box").GetComponent<Collider2D>();
  // Turned 90°, the box spans x ∈ [9, 11], y ∈ [−1, 3].
  Vec2 q = box->ClosestPoint({13, 1});
  EXPECT_NEAR(q.x, 11, 1e-4f);
  EXPECT_NEAR(q.y, 1, 1e-4f);
  EXPECT_EQ(box->ClosestPoint({10, 2}), (Vec2{10, 2})) << "inside: the point itself";
  auto* ell = Object("Ell").GetComponent<Collider2D>();
  q = ell->ClosestPoint({2, 12});  // in the notch of the L
  // In the L's own space the point is (2, 2), one unit from both the edge y = 1 and the edge x =
  // 1. Either answer is right, so only the distance is checked.
  EXPECT_NEAR(Vec2::Distance(q, {2, 12}), 1.0f, 1e-4f);
  EXPECT_TRUE(ell->OverlapPoint({0.5f, 12.5f}));
  EXPECT_FALSE(ell->OverlapPoint({2, 12}));
  // The ray starts in the notch and goes left, meeting the upright's edge at x = 1 after one unit.
  auto hits = Physics2D::RaycastAll({2, 12}, {-1, 0}, 5);
  ASSERT_EQ(hits.size(), 1u) << "one hit per collider, however many pieces";
  EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);
  q = Object("Ball").GetComponent<Collider2D>()->ClosestPoint({-10, 5});
  EXPECT_NEAR(q.y, 1.0f, 1e-4f) << "radius 0.5 scaled by 2";
}

TEST_F(PhysicsFixture, AnUnknownLayerIsReportedAndTreatedAsDefault) {
  LoadObjects(R"(
    { "name": "Odd", "layer": "Ghost", "components": [ { "type": "BoxCollider2D" } ] })");
  Steps(1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("BoxCollider2D on 'Odd': unknown physics layer 'Ghost'"), std::string::npos)
      << reported[0];
  // The ray runs from x = -2 to x = 2 through the box at the origin. A hit under a mask of Default
  // alone proves which layer the collider ended up on.
  EXPECT_EQ(Physics2D::RaycastAll({-2, 0}, {1, 0}, 4, Physics2D::LayerMask({"Default"})).size(), 1u);
}

struct LayerFile {
  std::string text;
  const char* expected;
};
class LayerFiles : public ::testing::TestWithParam<LayerFile> {};

// Each text must fail to parse, and the message must hold the expected fragment, which gives the
// place in the file as a path such as /ignore/0/1.
TEST_P(LayerFiles, ProblemsAreNamedWithTheirPlace) {
  PhysicsLayers table;
  std::string error;
  EXPECT_FALSE(PhysicsLayers::Parse(GetParam().text, "physics.json", table, error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The long list has Default plus the sixteen letters a to p, 17 names in all, just one over the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Physics, LayerFiles,
    ::testing::Values(
        LayerFile{"[1, 2]", "physics.json: /: not a JSON object"},
        LayerFile{"{ \"layers\": [\"Default\"] ", "physics.json: /: not a JSON object (parse error at line 1"},
        LayerFile{R"({ "layers": ["Wall"] })", "'Default' is missing"},
        LayerFile{R"({ "layers": ["Default", "Default"] })", "/layers/1: layer 'Default' is listed twice"},
        LayerFile{R"({ "layers": ["Default"], "ignore": [["Default", "Nope"]] })", "/ignore/0/1: unknown layer 'Nope'"},
        LayerFile{R"({ "layers": ["Default"], "ignore": [["Default"]] })", "/ignore/0: expected [layer, layer]"},
        LayerFile{R"({ "layers": ["Default","a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p"] })",
                  "at most 16 layers"},
        LayerFile{std::string(200, '[') + std::string(200, ']'), "/: not a JSON object (JSON nested deeper than 128"}));

TEST(PhysicsLayersTest, TheShippedTableKeepsTheInteractionTriggerToWeapons) {
  PhysicsLayers::Reload();
  const PhysicsLayers& t = PhysicsLayers::Get();
  int interaction = t.IndexOf("PlayerInteraction");
  // Stops the test if the layer is missing, since the index is passed to Meet below.
  ASSERT_GE(interaction, 0);
  // Walks over every name in the table, the interaction layer itself included, so a newly added
  // layer must also stay apart from it unless it is Weapon.
  for (const std::string& other : t.names())
    EXPECT_EQ(t.Meet(interaction, t.IndexOf(other)), other == "Weapon") << other;
  EXPECT_TRUE(t.Meet(t.IndexOf("Player"), t.IndexOf("Zone")));
  EXPECT_TRUE(t.Meet(t.IndexOf("Bullet"), t.IndexOf("Wall")));
  EXPECT_TRUE(t.Meet(t.IndexOf("Bullet"), t.IndexOf("Enemy")));
  EXPECT_TRUE(t.Meet(t.IndexOf("Bullet"), t.IndexOf("Player")));
  EXPECT_FALSE(t.Meet(t.IndexOf("Bullet"), t.IndexOf("Zone")));
  EXPECT_TRUE(t.Meet(t.IndexOf("Enemy"), t.IndexOf("Weapon"))) << "searching enemies pick up by touch";
}

}  // namespace
}  // namespace engine::testing
