// The content check `storeys --check` runs, applied to an imported scene:
// each problem it finds is told in the map's terms, naming the Tiled object
// or layer the scene object came from.
#pragma once

#include <string>
#include <vector>

#include "MapImporter.h"

namespace mapimport {

// Once per process, before the first check: the engine and game types,
// headless, reading templates from `assetsDir`.
void SetUpSceneCheck(const std::string& assetsDir);

// `sceneFile` is the name the scene would have (messages about it are
// turned into messages about the map).
std::vector<std::string> CheckImportedScene(const ImportResult& imported, const std::string& sceneFile,
                                            const std::string& source);

}  // namespace mapimport
