/*
 * Draws levels into PNG files, each with a legend panel on its right. WriteAll loads the scenes
 * one at a time and hands each to Write, which measures the tile layers, derives scale and image
 * size from them, renders offscreen with the `mark` hook drawing on top, and saves. A scene that
 * fails is reported and raises the exit status, and the others are still tried.
 */
#include "engine/app/OverviewWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Offscreen.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {
constexpr float kMarginUnits = 1;
constexpr int kMinHeight = 480;  // room for the legend under a flat level
constexpr unsigned kSeed = 1;

// All tile layers of the scene together; false when it has none.
bool LevelBounds(const Scene& scene, Rect& bounds) {
  bool any = false;
  for (const Tilemap* map : scene.FindAll<Tilemap>()) {
    if (map->width() == 0 || map->height() == 0) continue;
    Rect r = map->Bounds();
    // The first layer replaces the bounds instead of widening them, so the default Rect never
    // counts as part of the level.
    if (!any) bounds = r;
    bounds.min = {std::min(bounds.min.x, r.min.x), std::min(bounds.min.y, r.min.y)};
    bounds.max = {std::max(bounds.max.x, r.max.x), std::max(bounds.max.y, r.max.y)};
    any = true;
  }
  return any;
}
}  // namespace

bool OverviewWriter::Write(Scene& scene, const std::string& file, std::string& error) {
  Rect bounds;
  if (!LevelBounds(scene, bounds)) {
    error = "scene '" + scene.name() + "' has no tile layer to picture";
    return false;
  }
  Vec2 size = bounds.max - bounds.min + Vec2{2 * kMarginUnits, 2 * kMarginUnits};
  // A 40 x 10 level is 42 x 12 with margins and keeps 32 pixels per unit: the map is 1344 wide and
  // the image 1664 x 480. A level 200 wide is 202 with margins, and its scale drops to 3776 / 202,
  // about 18.7.
  float scale = std::min(kPixelsPerUnit, (kMaxSide - kLegendWidth) / std::max(size.x, size.y));
  int mapWidth = static_cast<int>(std::ceil(size.x * scale));
  int height = std::max(kMinHeight, static_cast<int>(std::ceil(size.y * scale)));
  int width = mapWidth + kLegendWidth;
  auto target = Offscreen::Create(width, height, error);
  if (!target) return false;
  // The level fills the left part; the legend's panel takes the right.
  float halfHeight = 0.5f * static_cast<float>(height) / scale;
  // The view's centre moves right by half the legend's width in units (160 / 32 = 5 at full
  // scale), which puts the level in the left part.
  Vec2 centre = (bounds.min + bounds.max) * 0.5f + Vec2{0.5f * kLegendWidth / scale, 0};
  ScreenRect legend{static_cast<float>(mapWidth), 0, static_cast<float>(kLegendWidth), static_cast<float>(height)};
  target->RenderWorld(scene, centre, halfHeight, [&](const WorldView& view) {
    if (mark) mark(scene, view, target->renderer(), legend);
  });
  return target->SavePng(file, error);
}

int OverviewWriter::WriteAll(const std::string& dir, const std::string& only, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "storeys: --overview: no folder '" << dir << "'\n";
    return 1;
  }
  std::string error;
  if (!SceneManager::LoadBuildList(error)) {
    err << "storeys: " << error << "\n";
    return 1;
  }
  std::vector<std::string> names = only.empty() ? SceneManager::buildList() : std::vector<std::string>{only};
  // No saves and one seed: the picture shows the level as its file makes it.
  SettingsStore::SetCurrent(std::make_unique<SettingsStore>());
  int status = 0;
  for (const std::string& name : names) {
    // Seeded again for each scene, so a picture does not depend on which levels were loaded before
    // it.
    Random::Seed(kSeed);
    std::vector<std::string> errors;
    if (!SceneManager::LoadNow(name, errors)) {  // the problems were reported
      status = 1;
      continue;
    }
    Scene& scene = *SceneManager::activeScene();
    if (wants && !wants(scene)) {
      if (only.empty()) continue;
      err << "storeys: --overview: scene '" << name << "' is no level\n";
      status = 1;
      continue;
    }
    std::string file = (std::filesystem::path(dir) / (name + ".png")).string();
    if (Write(scene, file, error)) {
      out << file << "\n";
    } else {
      err << "storeys: " << file << ": " << error << "\n";
      status = 1;
    }
  }
  SceneManager::UnloadAll();
  return status;
}

}  // namespace engine
