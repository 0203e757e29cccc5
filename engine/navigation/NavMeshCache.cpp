/*
 * Keeps up to four built meshes in a list ordered by use and returns a kept one when both geometry
 * and settings are equal. A hit moves to the back, and a successful build pushes out the front
 * entry once the list is full. Meshes are shared, so one that is dropped lives on while a scene
 * holds it.
 */
#include "engine/navigation/NavMeshCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr size_t kKept = 4;

struct Entry {
  uint64_t hash;
  NavMeshGeometry geometry;
  NavMeshConfig config;
  std::shared_ptr<const NavMesh> mesh;
};

struct State {
  std::vector<Entry> entries;  // most recently used last
  int builds = 0;
};

State& S() {
  static State s;
  return s;
}

// FNV-1a over the numbers the mesh is built from.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Hashes the bit pattern, so 0 and -0 differ here though they compare equal; that costs just a
  // rebuild.
  void Add(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ull;
  }
  void Add(const std::vector<Rect>& rects) {
    // The count separates the lists: floors A, B without walls hash differently from floor A with
    // wall B.
    Add(static_cast<float>(rects.size()));
    for (const Rect& r : rects) Add(r.min.x), Add(r.min.y), Add(r.max.x), Add(r.max.y);
  }
};

uint64_t HashOf(const NavMeshGeometry& g, const NavMeshConfig& c) {
  Hasher h;
  h.Add(g.floors);
  h.Add(g.walls);
  h.Add(c.agentRadius), h.Add(c.agentHeight), h.Add(c.cellSize), h.Add(c.searchExtent);
  return h.h;
}

bool SameConfig(const NavMeshConfig& a, const NavMeshConfig& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.cellSize == b.cellSize &&
         a.searchExtent == b.searchExtent;
}

}  // namespace

std::shared_ptr<const NavMesh> NavMeshCache::Get(const NavMeshGeometry& geometry, const NavMeshConfig& config,
                                                 std::string& error) {
  State& s = S();
  const uint64_t hash = HashOf(geometry, config);
  // The hash skips most unequal entries cheaply; the full comparison rules out collisions.
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) {
    return e.hash == hash && SameConfig(e.config, config) && e.geometry.floors == geometry.floors &&
           e.geometry.walls == geometry.walls;
  });
  if (it != s.entries.end()) {
    // A hit on b turns a, b, c, d into a, c, d, b.
    std::rotate(it, it + 1, s.entries.end());
    return s.entries.back().mesh;
  }
  ++s.builds;
  std::shared_ptr<const NavMesh> mesh = NavMesh::Build(geometry, config, error);
  if (!mesh) return nullptr;
  // Evicts after the build has succeeded, so a failure costs no kept mesh.
  if (s.entries.size() >= kKept) s.entries.erase(s.entries.begin());
  s.entries.push_back({hash, geometry, config, mesh});
  return mesh;
}

void NavMeshCache::Clear() { S().entries.clear(); }

int NavMeshCache::buildCount() { return S().builds; }

}  // namespace engine
