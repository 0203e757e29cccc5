// storeys_mapimport: one Tiled map (exported as JSON) into its scene file.
//   storeys_mapimport [--check] [--assets DIR] [--source MAP.tmx] EXPORTED.json SCENE.json
// The scene is written only when its content differs from the file there
// (so a hand-formatted scene that says the same stays as it is); --check
// writes nothing and fails on a difference. scripts/import-maps runs it.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "MapImporter.h"
#include "SceneCheck.h"
#include "SceneCompare.h"

namespace {

int Usage() {
  std::cerr << "usage: storeys_mapimport [--check] [--assets DIR] [--source MAP.tmx] EXPORTED.json SCENE.json\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  bool checkOnly = false;
  std::string assets = "assets", source;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--check") checkOnly = true;
    else if ((a == "--assets" || a == "--source") && i + 1 < argc) (a == "--assets" ? assets : source) = argv[++i];
    else if (a.rfind("--", 0) == 0) return Usage();
    else files.push_back(a);
  }
  if (files.size() != 2) return Usage();
  const std::string &exported = files[0], &sceneFile = files[1];
  if (source.empty()) source = exported;

  std::string error;
  auto text = engine::ReadTextFile(exported, error);
  auto map = text ? engine::ParseJson(*text, error) : std::nullopt;
  if (!map) {
    std::cerr << exported << ": " << error << "\n";
    return 1;
  }
  mapimport::ImportOptions options{source, fs::path(exported).parent_path().string(), assets};
  mapimport::ImportResult imported = mapimport::ImportMap(*map, options);
  if (imported.problems.empty()) {
    mapimport::SetUpSceneCheck(fs::absolute(assets).string());
    imported.problems = mapimport::CheckImportedScene(imported, sceneFile, source);
  }
  if (!imported.problems.empty()) {
    for (auto& p : imported.problems) std::cerr << p << "\n";
    return 1;
  }

  if (fs::exists(sceneFile)) {
    auto old = engine::ReadTextFile(sceneFile, error);
    auto oldScene = old ? engine::ParseJson(*old, error) : std::nullopt;
    std::string difference = oldScene ? mapimport::FirstDifference(*oldScene, imported.scene) : error;
    if (difference.empty()) {
      std::cout << sceneFile << ": up to date with " << source << "\n";
      return 0;
    }
    if (checkOnly) {
      std::cerr << sceneFile << ": differs from " << source << " at " << difference << "\n";
      return 1;
    }
  } else if (checkOnly) {
    std::cerr << sceneFile << ": missing (made from " << source << ")\n";
    return 1;
  }
  std::ofstream out(sceneFile, std::ios::binary | std::ios::trunc);
  out << imported.Text();
  if (!out.flush()) {
    std::cerr << sceneFile << ": cannot write\n";
    return 1;
  }
  std::cout << sceneFile << ": written from " << source << "\n";
  return 0;
}
