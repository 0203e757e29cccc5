/*
 * Puts an imported scene through the engine's own parser and builder and rewrites their messages
 * to name Tiled objects and layers. CheckImportedScene feeds the scene's text to the engine, then
 * passes each message to InMapTerms, which finds the source by object index or by scene name
 * through the importer's origins. SetUpSceneCheck has to run beforehand.
 */
#include "SceneCheck.h"

#include <cstdlib>

#include "engine/app/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "game/GameTypes.h"

namespace mapimport {

void SetUpSceneCheck(const std::string& assetsDir) {
  // The final 0 keeps a driver already chosen in the environment. Both are set before the engine
  // starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Assets::SetRoot(assetsDir);
  engine::SetUpEngine();
  game::RegisterGameTypes();
}

namespace {

// "/objects/3/set/Enemy/weapon: what" names the object by its place; "object
// 'Level', LevelTaskManager: what" by its scene name, which only helps when
// one object of the map has it.
std::string InMapTerms(const std::string& message, const std::string& sceneFile, const std::string& source,
                       const std::vector<MapOrigin>& origins) {
  std::string rest = message;
  if (rest.rfind(sceneFile + ": ", 0) == 0) rest = rest.substr(sceneFile.size() + 2);
  const std::string place = "/objects/", name = "object '";
  if (rest.rfind(place, 0) == 0) {
    size_t digits = place.size(), end = rest.find_first_not_of("0123456789", digits), colon = rest.find(": ");
    // The index must be followed by a path or by the message itself. In
    // "/objects/3/set/Enemy/weapon: what" the index is 3 and the field "/set/Enemy/weapon"; in
    // "/objects/3: what" the field is empty.
    if (end != digits && end != std::string::npos && (rest[end] == '/' || rest[end] == ':') && colon >= end &&
        colon != std::string::npos) {
      size_t index = std::stoul(rest.substr(digits, end - digits));
      // An index without an origin falls through to the last return, which keeps the engine's
      // wording.
      if (index < origins.size()) {
        std::string field = colon > end ? rest.substr(end, colon - end) + ": " : "";
        return source + ": " + origins[index].Describe() + ": " + field + rest.substr(colon + 2);
      }
    }
  } else if (rest.rfind(name, 0) == 0) {
    size_t close = rest.find("', ", name.size());
    std::string sceneName = close == std::string::npos ? "" : rest.substr(name.size(), close - name.size());
    const MapOrigin* only = nullptr;
    int count = 0;
    for (auto& o : origins)
      if (!sceneName.empty() && o.sceneName == sceneName) {
        only = &o;
        ++count;
      }
    // Two objects sharing a scene name would make the answer a guess, so the message then stays as
    // it was. Skipping 3 characters passes the closing "', ".
    if (count == 1) return source + ": " + only->Describe() + ", " + rest.substr(close + 3);
  }
  return source + ": " + rest;
}

}  // namespace

std::vector<std::string> CheckImportedScene(const ImportResult& imported, const std::string& sceneFile,
                                            const std::string& source) {
  // Parses the finished text, comment lines included, just as it would be read from the file.
  engine::ParsedScene parsed = engine::ParseSceneText(imported.Text(), sceneFile);
  std::vector<std::string> messages;
  if (!parsed.document) {
    messages.push_back(parsed.error);
  } else {
    engine::BuiltScene built = engine::BuildScene(parsed);
    if (built.scene) built.scene->MarkTemplateHolder();  // never run its hooks
    messages = built.errors;
  }
  for (auto& m : messages) m = InMapTerms(m, sceneFile, source, imported.origins);
  return messages;
}

}  // namespace mapimport
