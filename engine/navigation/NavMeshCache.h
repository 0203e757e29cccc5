// NavMeshCache: the nav meshes built in this run, by the geometry and
// settings they were built from, so a scene loaded again (a restart from a
// checkpoint, a retry) takes its mesh without a Recast build. A few recent
// meshes are kept; a build that fails is not kept and fails again.
#pragma once

#include <memory>
#include <string>

#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshCache {
 public:
  // The mesh of `geometry` built with `config`: a kept one, or a new build
  // (nullptr with `error` set when that fails).
  static std::shared_ptr<const NavMesh> Get(const NavMeshGeometry& geometry, const NavMeshConfig& config,
                                            std::string& error);
  // Forgets every kept mesh (scenes holding one keep it).
  static void Clear();
  // Meshes built through the cache in this run.
  static int buildCount();
};

}  // namespace engine
