#include "SceneCheck.h"

#include <cstdlib>
#include <regex>

#include "engine/app/EngineSetup.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "game/GameTypes.h"

namespace mapimport {

void SetUpSceneCheck(const std::string& assetsDir) {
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
  static const std::regex byPlace(R"(^/objects/(\d+)(/[^:]*)?: (.*)$)");
  static const std::regex byName(R"(^object '([^']*)', (.*)$)");
  std::smatch m;
  if (std::regex_match(rest, m, byPlace)) {
    size_t index = std::stoul(m[1].str());
    if (index < origins.size()) {
      std::string field = m[2].matched ? m[2].str() + ": " : "";
      return source + ": " + origins[index].Describe() + ": " + field + m[3].str();
    }
  } else if (std::regex_match(rest, m, byName)) {
    const MapOrigin* only = nullptr;
    int count = 0;
    for (auto& o : origins)
      if (o.sceneName == m[1].str()) {
        only = &o;
        ++count;
      }
    if (count == 1) return source + ": " + only->Describe() + ", " + m[2].str();
  }
  return source + ": " + rest;
}

}  // namespace

std::vector<std::string> CheckImportedScene(const ImportResult& imported, const std::string& sceneFile,
                                            const std::string& source) {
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
