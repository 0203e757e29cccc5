// Turns a Tiled map (exported as JSON with its tilesets embedded) into a
// scene file, by the rules in docs/tiled-maps.md: tile layers become
// Tilemap objects, the objects of object layers become scene objects, custom
// properties name templates and fields, and routes give patrol points. The
// same map always gives the same scene, byte for byte.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Json.h"

namespace mapimport {

// Where a scene object came from, so a problem found in the scene can name
// the Tiled layer or object the designer sees.
struct MapOrigin {
  std::string what;       // "object" or "layer"
  std::string tiledName;  // the name in Tiled (the scene object's id)
  int tiledId = 0;
  std::string sceneName;         // the scene object's name when the importer knows it
  std::string Describe() const;  // "object 'e2' (id 15)"
};

struct ImportOptions {
  std::string source;     // the map as messages name it ("assets/maps/Warehouse.tmx")
  std::string exportDir;  // the folder of the exported JSON: tile images are relative to it
  std::string assetsDir;  // sprite names are made relative to it ("@sprites/…")
};

struct ImportResult {
  engine::JsonValue scene;
  std::string comment;                // the map's `comment`, written above the scene
  std::vector<MapOrigin> origins;     // one per top-level scene object, in order
  std::vector<std::string> problems;  // "source: object 'e2' (id 15): what"; empty when sound
  // The scene file's text: the comment as // lines, then the JSON.
  std::string Text() const;
};

ImportResult ImportMap(const engine::JsonValue& map, const ImportOptions& options);

}  // namespace mapimport
