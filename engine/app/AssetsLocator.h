// AssetsLocator: finds the game's data (the assets folder) at run time. In
// order: the folder named by $STOREYS_DATA, an "assets" folder next to the
// program (a build tree links one there), the data folder of the prefix the
// program is installed in (bin/../share/storeys, so `cmake --install
// --prefix` and DESTDIR work), the configured prefix's data folder. A
// folder counts when it holds scenes/scenes.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetsLocator {
 public:
  struct Place {
    std::string what;                // how the place was chosen, e.g. "$STOREYS_DATA"
    std::filesystem::path folder;    // empty: the place gives none
    std::string none = "(unknown)";  // said for an empty folder
    bool named = false;              // named by the player: passing it over is worth a warning
  };
  struct Found {
    std::filesystem::path folder;  // empty when nothing held the data
    std::string error;             // then: every place looked at, in order
    std::string warning;           // a folder the player named held no data, and another was used
    bool ok() const { return error.empty(); }
  };

  // The places, in the order they are tried. `fromProgram` leads from the
  // program's folder to the installed data ("../share/storeys");
  // `configured` is the configured prefix's data folder.
  static std::vector<Place> Places(const char* dataVariable, const std::filesystem::path& programFolder,
                                   const std::filesystem::path& fromProgram, const std::filesystem::path& configured);
  static std::vector<Place> PlacesForThisProgram();
  // The first place that holds the data.
  static Found Find(const std::vector<Place>& places);
  static bool Holds(const std::filesystem::path& folder);
};

}  // namespace engine
