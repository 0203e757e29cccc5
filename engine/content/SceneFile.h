// Scene files: { "scene": "Name", "objects": [ … ] }. Parsing is separate
// from building so a background load can parse off the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/core/Scene.h"

namespace engine {

struct ParsedScene {
  std::string file;
  std::optional<JsonValue> document;
  std::string error;  // set when the file could not be read or parsed
};

struct BuiltScene {
  std::unique_ptr<Scene> scene;  // built, hooks not yet run (call FinishBuild)
  std::vector<std::string> errors;
};

// Thread-safe: reads and parses only.
ParsedScene ParseSceneFile(const std::string& path);
ParsedScene ParseSceneText(const std::string& text, const std::string& file);
// Main thread: makes the objects. On any error the scene is null and
// `errors` lists every problem found.
BuiltScene BuildScene(const ParsedScene& parsed);

// Every problem of one scene or template file, without running anything.
// `more` adds the checks of higher modules on a scene that built soundly.
using SceneChecks = std::function<std::vector<std::string>(const Scene& scene, const std::string& file)>;
std::vector<std::string> CheckContentFile(const std::string& path, const SceneChecks& more = {});

}  // namespace engine
