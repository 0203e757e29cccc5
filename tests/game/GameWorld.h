// A headless level for game tests: the real engine and physics, the game's
// types registered, every static back at its start value, a fresh settings
// store in a temporary folder, and a seeded random generator. LoadLevel()
// puts the pieces every level has (links, the upgrade loader with the four
// bullet kinds, a pistol and a rifle as start weapons 1 and 2, the player, the in-level
// canvas, a camera) around a test's own objects; steps run one fixed
// physics step per frame.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Screen.h"
#include "engine/storage/Json.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/UI/MainMenu/UpgradeSaves.h"
#include "tests/engine/core/EngineFixture.h"

namespace game::testing {

class GameWorld : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::RegisterGameTypes();
    engine::Statics::ResetAll();
    engine::PhysicsLayers::Reload();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    previousStore_ = engine::SettingsStore::SetCurrent(std::make_unique<engine::SettingsStore>(data_.path()));
    engine::Random::Seed(7);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    engine::Statics::ResetAll();
    engine::SettingsStore::SetCurrent(std::move(previousStore_));
  }

  static engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  // Stores `record` as the upgrade record a level reads at its start.
  static void StoreRecord(const UpgradeSaves& record) { Store().SetString("Upgrades", engine::Json::Write(record)); }

  // A level scene: `objects` (JSON objects, comma-separated) plus the
  // links, the upgrade loader, the camera with the level fade, the player at
  // `player` and the canvas (its pause menu fading with the level's fade).
  static std::string LevelText(const std::string& objects, engine::Vec2 player, const std::string& name = "TestLevel") {
    return R"({ "scene": ")" + name + R"(", "objects": [
      { "id": "level", "name": "Level", "components": [
        { "type": "LinkHolder", "weaponSocket": "#player/WeaponSocket", "playerPosition": "#player",
          "playerAnimator": "#player",
          "enemyDeathSprites": ["@sprites/enemy/corpse_0.png"],
          "bloodSprites": ["@sprites/effects/blood_0.png", "@sprites/effects/blood_1.png"],
          "bloodRenderer": "@templates/BloodPool.json", "muzzleFlashParticle": "@templates/MuzzleFlash.json" },
        { "type": "UpgradesLoader", "bulletList": ["@templates/Bullet.json", "@templates/RicochetBullet.json",
          "@templates/PiercingBullet.json", "@templates/BreachingBullet.json"],
          "weaponList": [null, "@templates/Pistol.json", "@templates/Rifle.json"] },
        { "type": "BulletSelector" } ] },
      { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
      { "template": "@templates/Fade.json", "id": "fade" },
      { "template": "@templates/Player.json", "id": "player", "position": [)" +
           std::to_string(player.x) + ", " + std::to_string(player.y) + R"(],
        "set": { "PlayerController": { "pauseMenu": "#canvas/PauseMenu", "mobileControls": "#canvas/Controls" } } },
      { "template": "@templates/InGameCanvas.json", "id": "canvas",
        "set": { "PauseMenu:PauseMenu": { "fadeAnimator": "#fade" } } })" +
           (objects.empty() ? "" : ",\n" + objects) + "\n] }";
  }

  engine::Scene& LoadLevel(const std::string& objects, engine::Vec2 player = {0, 0}) {
    return Load(LevelText(objects, player));
  }

  // Exactly n fixed physics steps, one per frame.
  static void Steps(int n) { RunFrames(n, 0.02f); }

  static engine::GameObject& Object(const std::string& name) {
    engine::Scene& scene = *engine::SceneManager::activeScene();
    if (engine::GameObject* o = scene.FindObject(name)) return *o;
    for (auto& o : scene.objects())  // inactive ones too (a hidden prompt)
      if (o->name() == name && !o->destroying()) return *o;
    throw std::runtime_error("no object " + name);
  }
  template <class T>
  static T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + name);
    return *c;
  }
  // The object that had `id` in the scene file.
  template <class T>
  static T& ById(const std::string& id) {
    engine::GameObject* o = engine::SceneManager::activeScene()->FindById(id);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no such component on #" + id);
    return *c;
  }
  template <class T>
  static int Count() {
    return static_cast<int>(engine::SceneManager::activeScene()->FindAll<T>().size());
  }

  // Objects of that name still in the scene (not on their way out).
  static int Named(const std::string& name) {
    int n = 0;
    for (engine::Transform* t : engine::SceneManager::activeScene()->FindAll<engine::Transform>())
      n += t->gameObject().name() == name && !t->gameObject().destroying();
    return n;
  }

  // A wall the physics and the bullets know as one: tag and layer "Wall".
  static std::string Wall(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    return R"({ "name": ")" + name + R"(", "tag": "Wall", "layer": "Wall", "position": [)" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + R"(], "components": [ { "type": "BoxCollider2D", "size": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + "] } ] }";
  }

 private:
  engine::testing::TempFolder data_;
  std::unique_ptr<engine::SettingsStore> previousStore_;
};

}  // namespace game::testing
