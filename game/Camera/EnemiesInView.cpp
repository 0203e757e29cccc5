/*
 * Searches the active scene for the first enemy that is enabled, alive and sees the player while
 * standing outside the camera view less its margin, and describes it in text. A static
 * registration hands the check to the scenario hooks by name, so nothing here calls it directly.
 * It only reads state: the visibility flag it trusts is the one the enemy's own DetectPlayer last
 * set.
 */
#include "game/Camera/EnemiesInView.h"

#include <cstdio>

#include "engine/content/SceneManager.h"
#include "engine/core/Registration.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ScenarioHooks.h"
#include "game/Enemy/Enemy.h"

namespace game {

namespace {
std::string Where(engine::Vec2 p) {
  char text[48];
  // snprintf cuts the text at 47 characters, so huge coordinates are shortened instead of
  // overrunning the buffer.
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
}  // namespace

std::optional<std::string> EnemiesInView::Check() {
  engine::Scene* scene = engine::SceneManager::activeScene();
  engine::Camera* camera = scene ? engine::Camera::MainOf(*scene) : nullptr;
  if (!camera) return std::nullopt;  // no view, nothing shown or hidden
  engine::WorldView view = camera->View();
  for (Enemy* enemy : scene->FindAll<Enemy>()) {
    // Kill leaves isPlayerVisible as it was, so without the first two tests a corpse could still
    // count as seeing.
    if (!enemy->enabled() || enemy->isKilled || !enemy->isPlayerVisible) continue;
    engine::Vec2 at = enemy->transform().position().xy();
    if (view.Contains(at, kMargin)) continue;
    std::string id = scene->IdOf(enemy->gameObject());
    return "enemy '" + (id.empty() ? enemy->gameObject().name() : id) + "' at " + Where(at) +
           " sees the player from outside the view (camera at " + Where(camera->transform().position().xy()) +
           ", half-height " + std::to_string(camera->orthographicSize) + ")";
  }
  return std::nullopt;
}

void EnemiesInView::Register() { engine::ScenarioHooks::invariants["EnemiesInView"] = Check; }

namespace {
const engine::Registration registration("game", [] { EnemiesInView::Register(); });
}  // namespace

}  // namespace game
