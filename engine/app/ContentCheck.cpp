/*
 * Checks content in two passes that add to one problem count: first that each scene in the build
 * list has a file, then that the .json files of the scenes and templates folders load soundly.
 * Problems are printed as they are found and none of them ends the run, so one run shows them all.
 */
#include "engine/app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/navigation/NavigationCheck.h"

namespace engine {

std::vector<std::string> CheckFile(const std::string& path) { return CheckContentFile(path, NavigationCheck::Run); }

int CheckAllContent(std::ostream& out) {
  namespace fs = std::filesystem;
  int problems = 0;
  std::string error;
  if (!SceneManager::LoadBuildList(error)) {
    out << error << "\n";
    ++problems;
  }
  for (auto& name : SceneManager::buildList())
    if (!fs::is_regular_file(SceneManager::SceneFilePath(name))) {
      out << Assets::Resolve("scenes/scenes.json") << ": scene '" << name << "' has no file "
          << SceneManager::SceneFilePath(name) << "\n";
      ++problems;
    }
  std::vector<fs::path> files;
  for (const char* folder : {"scenes", "templates"}) {
    fs::path dir = Assets::Resolve(folder);
    std::error_code ec;
    // A folder that does not exist adds no files and is not counted as a problem.
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& entry : fs::recursive_directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.path().filename() != "scenes.json")
        files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    // A linked file that leads out of the folder is named, not read.
    std::string outside;
    if (!Assets::Inside(f.lexically_relative(Assets::Root()).string(), outside)) {
      out << f.string() << ": " << outside << "\n";
      ++problems;
      continue;
    }
    for (auto& message : CheckFile(f.string())) {
      out << message << "\n";
      ++problems;
    }
  }
  out << files.size() << " files checked, " << problems << " problem" << (problems == 1 ? "" : "s") << "\n";
  return problems;
}

}  // namespace engine
