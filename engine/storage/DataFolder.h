// The folder that holds the player's settings store and logs: the folder named
// by `--data-dir` when given, else the user's data folder for the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DataFolder {
  std::filesystem::path path;  // absolute; exists when ok()
  std::string error;           // why no folder could be had, naming it

  bool ok() const { return error.empty(); }

  // explicitFolder is the `--data-dir` value (empty when not given); it is
  // created if missing. Otherwise the per-user folder "Storeys/Storeys" under
  // $XDG_DATA_HOME, or ~/.local/share, is used and created.
  static DataFolder Resolve(std::string_view explicitFolder);
};

}  // namespace engine
