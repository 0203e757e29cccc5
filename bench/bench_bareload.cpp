// The bare library work of loading Warehouse, for scripts/bench-coldload to
// start as a fresh process beside the game: parse the scene file, build its
// objects (no hooks), build the nav mesh of its tile layers with Recast and
// make the Box2D walls. Prints how long that took inside the process.
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "game/GameTypes.h"

using namespace engine;

int main() {
  auto start = std::chrono::steady_clock::now();
  game::RegisterGameTypes();
  ParsedScene parsed = ParseSceneFile(SceneManager::SceneFilePath("Warehouse"));
  BuiltScene built = BuildScene(parsed);
  if (!built.scene) {
    for (auto& e : built.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  NavMeshGeometry geometry;
  for (auto& o : built.scene->objects())
    if (Tilemap* t = o->GetComponent<Tilemap>()) {
      geometry.floors.push_back(t->Bounds());
      for (const Rect& r : t->SolidRects()) geometry.walls.push_back(r);
    }
  std::string error;
  auto mesh = NavMesh::Build(geometry, NavMeshConfig{}, error);
  if (!mesh) {
    std::fprintf(stderr, "nav mesh: %s\n", error.c_str());
    return 1;
  }
  b2World world(b2Vec2(0, 0));
  for (const Rect& r : geometry.walls) {
    b2BodyDef def;
    def.position.Set(r.Center().x, r.Center().y);
    b2PolygonShape box;
    box.SetAsBox(r.Size().x / 2, r.Size().y / 2);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  built.scene->MarkTemplateHolder();
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("bare Warehouse load (parse + build + nav mesh + walls), inside the process: %.0f us\n", us);
  return 0;
}
