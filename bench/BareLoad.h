// The bare library work of loading a scene, the baseline the load
// benchmarks measure against: parse the scene file, build its objects (no
// hooks), build the nav mesh of its tile layers with Recast and make the
// Box2D walls. False with `error` set when a step fails.
#pragma once

#include <box2d/box2d.h>

#include <string>

#include "engine/content/SceneFile.h"
#include "engine/content/Tilemap.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"

inline bool BareLoad(const std::string& path, std::string& error) {
  using namespace engine;
  ParsedScene parsed = ParseSceneFile(path);
  BuiltScene built = BuildScene(parsed);
  if (!built.scene) {
    error = built.errors.empty() ? "the scene could not be built" : built.errors.front();
    return false;
  }
  NavMeshGeometry geometry;
  for (auto& o : built.scene->objects())
    if (Tilemap* t = o->GetComponent<Tilemap>()) {
      geometry.floors.push_back(t->Bounds());
      for (const Rect& r : t->SolidRects()) geometry.walls.push_back(r);
    }
  auto mesh = NavMesh::Build(geometry, NavMeshConfig{}, error);
  if (!mesh) return false;
  b2World world(b2Vec2(0, 0));
  for (const Rect& r : geometry.walls) {
    b2BodyDef def;
    def.position.Set(r.Center().x, r.Center().y);
    b2PolygonShape box;
    box.SetAsBox(r.Size().x / 2, r.Size().y / 2);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  built.scene->MarkTemplateHolder();
  return true;
}
