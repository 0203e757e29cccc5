/*
 * Finds the data folder by trying candidates in order and taking the first that holds the marker
 * file. PlacesForThisProgram gathers the environment variable, the program's own folder and the
 * configured paths; Places turns them into a list without touching the disk, and Find tests each
 * entry through Holds. Failures come back as text in Found, for the caller to print.
 */
#include "engine/app/AssetsLocator.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMarker = "scenes/scenes.json";

// The folder of the running program (Linux: /proc/self/exe); empty when unknown.
fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}
}  // namespace

std::vector<AssetsLocator::Place> AssetsLocator::Places(const char* dataVariable, const fs::path& programFolder,
                                                        const fs::path& fromProgram, const fs::path& configured) {
  std::vector<Place> places;
  // A variable set to nothing counts as unset. The entry stays in the list with an empty folder,
  // so the error text can still say it was not set.
  places.push_back(
      {"$STOREYS_DATA", dataVariable && *dataVariable ? fs::path(dataVariable) : fs::path(), "(not set)", true});
  // Normalized because the comparison below is by text: /opt/x/bin with ../share/storeys becomes
  // /opt/x/share/storeys, and an equal configured path is not listed twice.
  fs::path installed = programFolder.empty() ? fs::path() : (programFolder / fromProgram).lexically_normal();
  places.push_back({"next to the program", programFolder.empty() ? fs::path() : programFolder / "assets"});
  places.push_back({"the prefix the program is in", installed});
  if (configured != installed) places.push_back({"the configured install prefix", configured});
  return places;
}

std::vector<AssetsLocator::Place> AssetsLocator::PlacesForThisProgram() {
  return Places(std::getenv("STOREYS_DATA"), ProgramFolder(), STOREYS_DATA_FROM_PROGRAM, STOREYS_INSTALLED_DATA);
}

bool AssetsLocator::Holds(const fs::path& folder) {
  // The error code overload makes an unreadable folder count as a miss instead of throwing.
  std::error_code ec;
  return !folder.empty() && fs::is_regular_file(folder / kMarker, ec);
}

AssetsLocator::Found AssetsLocator::Find(const std::vector<Place>& places) {
  std::string warning;
  for (const Place& p : places) {
    if (Holds(p.folder)) return {p.folder, "", warning.empty() ? "" : warning + "; using " + p.folder.string()};
    // Kept aside, since it is reported only if a later place succeeds; when none does, the error
    // lists this folder anyway.
    if (p.named && !p.folder.empty() && warning.empty())
      warning = p.what + " names " + p.folder.string() + ", which has no " + kMarker;
  }
  std::string error = std::string("cannot find the game's data (a folder with ") + kMarker + "); looked in:";
  for (const Place& p : places) error += "\n  " + p.what + ": " + (p.folder.empty() ? p.none : p.folder.string());
  error += "\nset STOREYS_DATA to the folder that holds scenes/, sprites/ and the rest";
  return {{}, error, ""};
}

}  // namespace engine
