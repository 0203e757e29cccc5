// NavigationCheck: content rules that need the nav mesh a scene will have
// once it starts (patrol points on it, items and exits reachable). Only
// `storeys --check` runs them, on a scene built but never started: the mesh
// is made from what the file leaves active, as the scene's load will make it.
//
//   NavigationCheck::AddRule([](const Scene& s, const NavMesh* mesh, auto& problems) { … });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavigationCheck {
 public:
  struct Problem {
    const Component* component;  // named in the message with its object
    std::string what;
  };
  // `mesh` is nullptr when the scene has no floor to build one from.
  using Rule = std::function<void(const Scene& scene, const NavMesh* mesh, std::vector<Problem>& problems)>;
  static void AddRule(Rule rule);

  // Every rule over the scene, as "file: object 'name', Type: what"; a mesh
  // that cannot be built is one message of its own.
  static std::vector<std::string> Run(const Scene& scene, const std::string& file);

  // Whether an object is active when its scene starts (it and its parents).
  static bool StartsActive(const GameObject& object);
  // What NavigationWorld gathers once the scene has started.
  static NavMeshGeometry StartGeometry(const Scene& scene);
  static NavMeshConfig StartConfig(const Scene& scene);
  // The point of the mesh an agent stands on to reach `point` with its body,
  // and its region; nothing when the point lies off the mesh (in a wall, in
  // a gap too narrow for an agent, beyond the floor).
  static std::optional<NavLocation> Reach(const NavMesh& mesh, Vec2 point);
};

}  // namespace engine
