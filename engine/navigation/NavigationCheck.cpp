#include "engine/navigation/NavigationCheck.h"

#include <algorithm>

#include "engine/content/Tilemap.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
std::vector<NavigationCheck::Rule>& Rules() {
  static std::vector<NavigationCheck::Rule> rules;
  return rules;
}

// Components of type T on the objects a started scene has active, in file order.
template <class T>
std::vector<const T*> StartingComponents(const Scene& scene) {
  std::vector<const T*> out;
  for (auto& object : scene.objects())
    if (NavigationCheck::StartsActive(*object))
      for (const T* c : object->GetComponents<T>()) out.push_back(c);
  return out;
}

// The body a collider moves with once the scene runs: the nearest enabled one up its parents.
const Rigidbody2D* StartingBody(const Collider2D& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (const Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->enabled()) return body;
  return nullptr;
}
}  // namespace

void NavigationCheck::AddRule(Rule rule) { Rules().push_back(std::move(rule)); }

bool NavigationCheck::StartsActive(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

NavMeshGeometry NavigationCheck::StartGeometry(const Scene& scene) {
  NavMeshGeometry g;
  for (const Tilemap* map : StartingComponents<Tilemap>(scene)) {
    if (map->width() == 0 || map->height() == 0) continue;
    g.floors.push_back(map->Bounds());
    for (const Rect& r : map->SolidRects()) g.walls.push_back(r);
  }
  for (const BoxCollider2D* box : StartingComponents<BoxCollider2D>(scene)) {
    if (!box->enabled() || box->isTrigger() || !box->gameObject().CompareTag("Wall")) continue;
    if (const Rigidbody2D* body = StartingBody(*box); body && body->bodyType() != BodyType::Static) continue;
    NavigationWorld::AddBoxWalls(*box, g);  // the physics checks name broken shapes
  }
  return g;
}

NavMeshConfig NavigationCheck::StartConfig(const Scene& scene) {
  NavMeshConfig c;
  auto settings = StartingComponents<NavMeshSettings>(scene);
  if (!settings.empty()) {
    c.agentRadius = settings.front()->agentRadius;
    c.agentHeight = settings.front()->agentHeight;
    c.cellSize = settings.front()->cellSize;
    c.searchExtent = settings.front()->searchExtent;
    return c;
  }
  auto agents = StartingComponents<NavAgent>(scene);
  if (!agents.empty()) {
    c.agentRadius = 0;
    for (const NavAgent* a : agents) c.agentRadius = std::max(c.agentRadius, a->radius);
  }
  return c;
}

std::optional<NavLocation> NavigationCheck::Reach(const NavMesh& mesh, Vec2 point) {
  std::optional<NavLocation> at = mesh.Locate(point);
  // The mesh keeps the agent radius off the walls, rounded out to whole
  // cells and simplified by about a cell more: a point of open floor lies
  // within that of the mesh, a point inside a wall farther.
  float reach = mesh.config().agentRadius + 3 * mesh.config().cellSize;
  if (!at || Vec2::Distance(at->point, point) > reach) return std::nullopt;
  return at;
}

std::vector<std::string> NavigationCheck::Run(const Scene& scene, const std::string& file) {
  std::vector<std::string> messages;
  if (Rules().empty()) return messages;
  NavMeshGeometry geometry = StartGeometry(scene);
  std::shared_ptr<const NavMesh> mesh;
  if (!geometry.floors.empty()) {
    std::string error;
    mesh = NavMeshCache::Get(geometry, StartConfig(scene), error);
    if (!mesh) {
      messages.push_back(file + ": the nav mesh cannot be built: " + error);
      return messages;
    }
  }
  std::vector<Problem> problems;
  for (const Rule& rule : Rules()) rule(scene, mesh.get(), problems);
  for (const Problem& p : problems)
    messages.push_back(file + ": object '" + p.component->gameObject().name() + "', " + p.component->TypeName() + ": " +
                       p.what);
  return messages;
}

}  // namespace engine
