/*
 * Makes wall objects with box colliders from a tilemap's solid rectangles and keeps them in step
 * with the map. Scan adds newly found maps to the entries, destroys the walls of vanished maps,
 * and calls Build once for a map, when it is first active and enabled. Of reads the same entries.
 */
#include "engine/physics/TileWalls.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Tilemap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void TileWalls::Scan() {
  scanned_ = true;
  // The stored count starts at the largest size_t, so the first scan looks through the objects.
  // Walls built below change the count and cause another look, where the none_of test keeps known
  // maps from being entered twice.
  if (scene_.objects().size() != scannedObjectCount_) {
    scannedObjectCount_ = scene_.objects().size();
    for (auto& o : scene_.objects()) {
      if (o->destroying()) continue;
      for (Tilemap* t : o->GetComponents<Tilemap>())
        if (std::none_of(entries_.begin(), entries_.end(), [&](auto& e) { return e.map.Get() == t; }))
          entries_.push_back({Ref<Tilemap>(t), {}, false});
    }
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    Tilemap* t = it->map.Get();
    if (!t) {
      for (auto& w : it->walls)
        if (GameObject* o = w.Get()) scene_.Destroy(*o);
      it = entries_.erase(it);
      continue;
    }
    bool want = t->isActiveAndEnabled();
    if (want && !it->built) Build(*it);
    if (it->built)
      for (auto& w : it->walls)
        if (GameObject* o = w.Get(); o && o->activeSelf() != t->enabled()) o->SetActive(t->enabled());
    ++it;
  }
}

void TileWalls::Build(Entry& entry) {
  // Set before the scale test, so a map with zero scale is not tried again; its scale would be a
  // divisor below.
  entry.built = true;
  Tilemap& map = *entry.map;
  Transform& parent = map.transform();
  Vec3 s = parent.lossyScale();
  if (s.x == 0 || s.y == 0) return;
  for (const Rect& r : map.SolidRects()) {
    GameObject& wall = scene_.CreateObject("Wall", &parent);
    wall.SetTag("Wall");
    wall.SetLayer("Wall");
    Vec2 c = r.Center();
    wall.transform().SetPosition({c.x, c.y, parent.position().z});
    wall.transform().SetRotation(Quat::Identity());
    Vec2 size = r.Size();
    // The box size is local, so the parent's scale is divided out: a 4 by 2 rectangle under scale
    // (2, -1) gets size (2, 2). The absolute value keeps mirrored maps from giving negative sizes.
    wall.AddComponent<BoxCollider2D>().SetSize({size.x / std::fabs(s.x), size.y / std::fabs(s.y)});
    entry.walls.emplace_back(wall);
  }
}

std::vector<GameObject*> TileWalls::Of(const Tilemap& tilemap) const {
  std::vector<GameObject*> out;
  for (auto& e : entries_)
    if (e.map.Get() == &tilemap)
      for (auto& w : e.walls)
        if (GameObject* o = w.Get()) out.push_back(o);
  return out;
}

}  // namespace engine
