// A fixture for physics tests: the real engine with one physics step per
// frame, the contact probe registered and its log cleared.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/physics/ContactProbe.h"

namespace engine::testing {

class PhysicsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsLayers::Reload();
    ContactProbe::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    ContactProbe::Reset();
    PhysicsLayers::Reload();
  }

  // A scene from a list of objects (the inside of "objects": [ … ]).
  Scene& LoadObjects(const std::string& objects) {
    return Load(R"({ "scene": "PhysicsTest", "objects": [ )" + objects + " ] }");
  }
  // Exactly n fixed physics steps (one per frame).
  static void Steps(int n) { RunFrames(n, 0.02f); }

  static GameObject& Object(const std::string& name) {
    GameObject* o = SceneManager::activeScene()->FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  static Rigidbody2D& Body(const std::string& name) { return *Object(name).GetComponent<Rigidbody2D>(); }
  static void Place(const std::string& name, Vec2 p) { Object(name).transform().SetPosition(Vec3(p)); }

  static const std::vector<std::string>& Log() { return ContactProbe::log(); }
};

}  // namespace engine::testing
