// Camera: screen ↔ world through position, roll and size.
#include <gtest/gtest.h>

#include "engine/app/Frame.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestScene.h"

namespace engine {
namespace {

TEST(Camera, ScreenAndWorldRoundTrip) {
  testing::ResetWorld();
  // Fixes the pixel numbers used below: the centre is (640, 360), and half the height, 360 pixels,
  // corresponds to orthographicSize in world units.
  Screen::SetSize(1280, 720);
  struct Case {
    Vec3 position;
    float roll, size;
  } cases[] = {{{0, 0, -10}, 0, 5}, {{3, -2, -10}, 0, 8}, {{1, 1, -10}, 37, 5}, {{-4, 6, -10}, -120, 2.5f}};
  // Each case starts from a newly activated scene, so the camera found by main() has the default
  // pose before it is changed.
  for (auto& c : cases) {
    Scene& scene = testing::ActivateScene(R"({ "name": "Camera", "components": [ { "type": "Camera" } ] })");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->transform().SetPosition(c.position);
    cam->transform().SetAngle(c.roll);
    cam->orthographicSize = c.size;
    // The screen centre is the camera's position; the top edge is `size` above it (before roll).
    Vec3 centre = cam->ScreenToWorldPoint({640, 360});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4);
    // Screen y grows downwards, so y = 0 is the top edge. Subtracting the position leaves only the
    // effect of roll and size.
    Vec2 top = cam->ScreenToWorldPoint({640, 0}).xy() - c.position.xy();
    EXPECT_NEAR(top.Length(), c.size, 1e-3);
    // The angles are compared through their difference, so a full turn between them doesn't
    // matter. A roll of 37 should give 127 degrees, one of -120 should give -30.
    EXPECT_NEAR(DeltaAngle(AngleOf(top), 90 + c.roll), 0, 1e-2) << "the screen's up is the camera's up";
    for (Vec2 p : {Vec2{0, 0}, Vec2{1279, 719}, Vec2{100, 600}, Vec2{913.5f, 17.25f}}) {
      Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
      // The mapping takes no camera argument and goes through the main one, so it must agree with
      // the round trip above.
      Vec2 viaMapping = ScreenMapping::worldToScreen(ScreenMapping::screenToWorld(p));
      EXPECT_NEAR(viaMapping.x, p.x, 1e-2);
    }
    (void)scene;
  }
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
  testing::ResetWorld();
  Scene& scene = testing::ActivateScene(R"(
    { "name": "Off", "components": [ { "type": "Camera", "enabled": false } ] },
    { "name": "Inactive", "active": false, "components": [ { "type": "Camera" } ] },
    { "name": "Main", "components": [ { "type": "Camera" } ] })");
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(&Camera::main()->gameObject(), scene.FindObject("Main"));
  // No frame runs before the next check: a destroyed camera stops being the main one immediately.
  scene.Destroy(*scene.FindObject("Main"));
  EXPECT_EQ(Camera::main(), nullptr);
  SceneManager::UnloadAll();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(ScreenMapping::worldToScreen({3, 4}), (Vec2{3, 4})) << "no camera: identity";
}

// main() keeps what it found; every change of which cameras are live,
// active and enabled is seen by the very next call.
TEST(Camera, MainSeesCamerasComeAndGoAtOnce) {
  testing::ResetWorld();
  Scene& scene = testing::ActivateScene(R"(
    { "name": "Empty" },
    { "name": "A", "components": [ { "type": "Camera" } ] },
    { "name": "B", "components": [ { "type": "Camera" } ] })");
  // With no main camera, only an empty name matches, so a null pointer isn't dereferenced.
  auto mainIs = [&](const char* name) {
    Camera* c = Camera::main();
    return c ? c->gameObject().name() == name : std::string(name).empty();
  };
  Camera& a = *scene.FindObject("A")->GetComponent<Camera>();
  ASSERT_TRUE(mainIs("A"));
  a.SetEnabled(false);
  EXPECT_TRUE(mainIs("B")) << "disabled";
  a.SetEnabled(true);
  EXPECT_TRUE(mainIs("A")) << "enabled again";
  a.gameObject().SetActive(false);
  EXPECT_TRUE(mainIs("B")) << "object deactivated";
  a.gameObject().SetActive(true);
  EXPECT_TRUE(mainIs("A")) << "object active again";
  // Empty stands before A in the scene, so its camera wins although it was created last. The order
  // of objects decides, not the age of the component.
  Camera& added = scene.FindObject("Empty")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &added) << "added to an earlier object";
  // Removes just the component. The object stays, and the choice falls back to A.
  scene.Destroy(added);
  EXPECT_TRUE(mainIs("A")) << "component destroyed";
  // Ends the life of the camera behind the reference a, which must not be used from here on.
  scene.Destroy(a.gameObject());
  EXPECT_TRUE(mainIs("B")) << "object destroyed";
  Frame::Run(1.0f / 60);
  GameObject& later = scene.CreateObject("Later");
  later.AddComponent<Camera>();
  // Until now B comes before Later and would be chosen. Destroying it leaves Later as the only
  // camera.
  scene.Destroy(*scene.FindObject("B"));
  EXPECT_TRUE(mainIs("Later")) << "made mid-scene";
  SceneManager::UnloadAll();
}

}  // namespace
}  // namespace engine
