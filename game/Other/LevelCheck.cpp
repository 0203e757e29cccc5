/*
 * Compares where a scene's content stands with the regions of its nav mesh and appends a problem
 * for each breach. Run, handed to NavigationCheck as a rule, takes the first LevelTaskManager it
 * finds and builds a Floors from it, which turns each floor's spawn point into a mesh region. The
 * later checks call a place reachable when its region number equals a spawn point's, so no path is
 * searched. A scene without a level has no such regions and gets just the patrol and on-mesh
 * weapon checks. IsFree and FinishZones also serve the level overview, so both agree on what
 * counts.
 */
#include "game/Other/LevelCheck.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/FieldType.h"
#include "engine/content/Fields.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider2D.h"
#include "game/Enemy/Enemy.h"
#include "game/Events/FloorEndCollider.h"
#include "game/Other/LevelTaskManager.h"
#include "game/Weapon/Weapon.h"

namespace game {

using engine::NavigationCheck;
using engine::NavLocation;
using engine::NavMesh;
using engine::Vec2;
using Problems = std::vector<NavigationCheck::Problem>;

namespace {

// The type name and the operation name joined by a dot, as LevelTaskManager registers them. Events
// are matched on this exact text, so renaming either side alone would make finished levels look as
// if they had no finish.
constexpr const char* kFinish = "LevelTaskManager.FinishLevel";

std::string At(Vec2 p) { return "(" + engine::NumberText(p.x) + ", " + engine::NumberText(p.y) + ")"; }
Vec2 PositionOf(const engine::Component& c) { return c.transform().position().xy(); }

// Components of type T on every object of the scene, active or not.
template <class T>
std::vector<const T*> All(const engine::Scene& scene) {
  std::vector<const T*> out;
  for (auto& object : scene.objects())
    for (const T* c : object->GetComponents<T>()) out.push_back(c);
  return out;
}

// One matching call among several is enough; an event without calls gives false.
bool CallsFinish(const engine::SceneEvent& event) {
  return std::any_of(event.calls().begin(), event.calls().end(),
                     [](const engine::SceneCall& c) { return c.call == kFinish; });
}

// Asks only that each point lies on the mesh, not that the enemy can walk from one point to the
// next.
void CheckPatrols(const engine::Scene& scene, const NavMesh& mesh, Problems& problems) {
  for (const Enemy* enemy : All<Enemy>(scene))
    for (size_t i = 0; i < enemy->patroolPoints.size(); ++i)
      if (Vec2 p = enemy->patroolPoints[i].xy(); !NavigationCheck::Reach(mesh, p))
        problems.push_back({enemy, "patrol point " + std::to_string(i) + " " + At(p) + " lies off the nav mesh"});
}

// What a level's floors reach: the region of each floor's spawn point (none when it lies off the mesh).
class Floors {
 public:
  // Adds one entry per floor, in order. A floor with a missing or empty spawn point gets none
  // without a problem here, because LevelTaskManager::CheckContent names those; only a spawn point
  // that exists but misses the mesh is reported.
  Floors(const LevelTaskManager& level, const NavMesh& mesh, Problems& problems) : level_(level) {
    for (size_t f = 0; f < level.floors.size(); ++f) {
      const engine::Transform* spawn = f < level.spawns.size() ? level.spawns[f].Get() : nullptr;
      std::optional<NavLocation> at = spawn ? NavigationCheck::Reach(mesh, spawn->position().xy()) : std::nullopt;
      if (spawn && !at)
        problems.push_back(
            {&level, "spawn point " + std::to_string(f) + " " + At(spawn->position().xy()) + " lies off the nav mesh"});
      // Pushed also when there is no region, so that index f keeps meaning floor f.
      regions_.push_back(at ? std::optional<int>(at->region) : std::nullopt);
    }
  }
  size_t count() const { return regions_.size(); }
  // The region of floor f's spawn point; none when it has none on the mesh.
  std::optional<int> region(size_t f) const { return regions_[f]; }
  // An optional without a value never equals an int, so floors without a region match nothing.
  bool AnyReaches(int region) const {
    return std::any_of(regions_.begin(), regions_.end(), [&](auto r) { return r == region; });
  }
  // The floor whose enemy list names `enemy`; none when no list does.
  std::optional<size_t> FloorOf(const Enemy& enemy) const {
    // With an enemy in several lists, the lowest floor wins.
    for (size_t f = 0; f < level_.floors.size(); ++f)
      for (auto& listed : level_.floors[f].enemies)
        if (listed.Get() == &enemy) return f;
    return std::nullopt;
  }

 private:
  // Held by reference: the level must outlive this object.
  const LevelTaskManager& level_;
  std::vector<std::optional<int>> regions_;
};

std::optional<int> RegionOf(const NavMesh& mesh, Vec2 point) {
  std::optional<NavLocation> at = mesh.Locate(point);
  return at ? std::optional<int>(at->region) : std::nullopt;
}

// Needs a matching region for an exit or a finish zone. With spawn regions {0, 2}, exits {0} and
// finish zones {2}, floor 0 passes by its exit and floor 1 by its finish; without that zone floor
// 1 would be reported.
void CheckWaysOut(const engine::Scene& scene, const LevelTaskManager& level, const NavMesh& mesh, const Floors& floors,
                  Problems& problems) {
  // Places off the mesh stay in these lists as empty values. They cannot match by accident, since
  // floors without a region are skipped before the search.
  std::vector<std::optional<int>> exits, finishes;
  for (const FloorEndCollider* exit : All<FloorEndCollider>(scene)) exits.push_back(RegionOf(mesh, PositionOf(*exit)));
  for (const engine::GameObject* zone : LevelCheck::FinishZones(scene))
    finishes.push_back(RegionOf(mesh, zone->transform().position().xy()));
  for (size_t f = 0; f < floors.count(); ++f) {
    std::optional<int> region = floors.region(f);
    if (!region) continue;  // its spawn point is named already
    const FloorRequirements& floor = level.floors[f];
    bool exit = std::find(exits.begin(), exits.end(), region) != exits.end();
    // A finish in the floor's own events needs no region, as the player does not have to walk to
    // it; a finish zone does.
    bool finish = CallsFinish(floor.onEnemiesKilled) || CallsFinish(floor.onTasksDone) ||
                  std::find(finishes.begin(), finishes.end(), region) != finishes.end();
    if (!exit && !finish)
      problems.push_back({&level, "floor " + std::to_string(f) +
                                      " has no exit (a FloorEndCollider its spawn point reaches) and no finish (" +
                                      kFinish + " in its events or in a zone its spawn point reaches)"});
  }
}

// An enemy on a floor's list must share that floor's region: listed on floor 1 with region 2, it
// is reported when standing in region 0, even if floor 0 reaches it. An unlisted enemy may stand
// in the region of any floor.
void CheckEnemies(const engine::Scene& scene, const NavMesh& mesh, const Floors& floors, Problems& problems) {
  for (const Enemy* enemy : All<Enemy>(scene)) {
    Vec2 p = PositionOf(*enemy);
    std::optional<NavLocation> at = NavigationCheck::Reach(mesh, p);
    std::optional<size_t> floor = floors.FloorOf(*enemy);
    if (!at) {
      problems.push_back({enemy, "it stands off the nav mesh at " + At(p)});
    } else if (floor) {
      // Without a region the floor's spawn point is itself at fault and was reported elsewhere, so
      // its enemies are not reported as well.
      std::optional<int> region = floors.region(*floor);
      if (region && *region != at->region)
        problems.push_back({enemy, "floor " + std::to_string(*floor) + "'s spawn point cannot reach it at " + At(p)});
    } else if (!floors.AnyReaches(at->region)) {
      problems.push_back({enemy, "no floor's spawn point reaches it at " + At(p)});
    }
  }
}

// A null `floors` means the scene has no level; then lying on the mesh is enough.
void CheckWeapons(const engine::Scene& scene, const NavMesh& mesh, const Floors* floors, Problems& problems) {
  for (const Weapon* weapon : All<Weapon>(scene)) {
    if (!LevelCheck::IsFree(*weapon, scene)) continue;
    Vec2 p = PositionOf(*weapon);
    std::optional<NavLocation> at = NavigationCheck::Reach(mesh, p);
    if (!at) problems.push_back({weapon, "it lies off the nav mesh at " + At(p)});
    else if (floors && !floors->AnyReaches(at->region))
      problems.push_back({weapon, "no floor's spawn point reaches it at " + At(p)});
  }
}

}  // namespace

bool LevelCheck::IsFree(const Weapon& weapon, const engine::Scene& scene) {
  // The flags settle the cheap cases; the scan below catches a weapon an enemy refers to while its
  // flags are still unset.
  if (weapon.ownedByEnemy || weapon.ownedByPlayer) return false;
  for (const Enemy* e : All<Enemy>(scene))
    if (e->weapon.Get() == &weapon) return false;
  return true;
}

std::vector<const engine::GameObject*> LevelCheck::FinishZones(const engine::Scene& scene) {
  std::vector<const engine::GameObject*> zones;
  for (auto& object : scene.objects()) {
    auto colliders = object->GetComponents<engine::Collider2D>();
    // none_of is true for an empty list, so objects without colliders are skipped too.
    if (std::none_of(colliders.begin(), colliders.end(), [](auto* c) { return c->isTrigger(); })) continue;
    for (auto& component : object->components()) {
      // Reads the described fields instead of known component types, so a new component with a
      // SceneEvent field is found without a change here. The type must be compared before the
      // cast, which relies on it.
      auto fields = engine::FieldList::Of(*component);
      for (const engine::FieldRef& f : fields.fields())
        if (f.type == &engine::FieldTypeOf<engine::SceneEvent>() &&
            CallsFinish(*static_cast<const engine::SceneEvent*>(f.value))) {
          zones.push_back(object.get());
          break;
        }
    }
  }
  return zones;
}

void LevelCheck::Run(const engine::Scene& scene, const NavMesh* mesh, Problems& problems) {
  auto levels = All<LevelTaskManager>(scene);
  const LevelTaskManager* level = levels.empty() ? nullptr : levels.front();
  // Without a mesh nothing can be located, so the run ends here; only a level is expected to have
  // one.
  if (!mesh) {
    if (level) problems.push_back({level, "the level has no floor (a Tilemap) to build its nav mesh on"});
    return;
  }
  CheckPatrols(scene, *mesh, problems);
  if (!level) {
    CheckWeapons(scene, *mesh, nullptr, problems);
    return;
  }
  // Built before the checks that use it; its constructor also reports the stray spawn points that
  // CheckWaysOut then passes over.
  Floors floors(*level, *mesh, problems);
  CheckWaysOut(scene, *level, *mesh, floors, problems);
  CheckEnemies(scene, *mesh, floors, problems);
  CheckWeapons(scene, *mesh, &floors, problems);
}

namespace {
const engine::Registration registration("game", [] { NavigationCheck::AddRule(&LevelCheck::Run); });
}  // namespace

}  // namespace game
