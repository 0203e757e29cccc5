#include "engine/storage/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// An empty variable counts as unset (XDG base directory rules); SDL would
// otherwise build a folder under "/" from it.
void DropIfEmpty(const char* name) {
  const char* value = std::getenv(name);
  if (value && !*value) unsetenv(name);
}

// The XDG rules also say a relative path is invalid and to be ignored; SDL
// would use it relative to the working folder.
void DropIfRelative(const char* name) {
  const char* value = std::getenv(name);
  if (value && *value != '/') unsetenv(name);
}

DataFolder Failure(std::string error) { return DataFolder{{}, std::move(error)}; }

}  // namespace

DataFolder DataFolder::Resolve(std::string_view explicitFolder) {
  if (!explicitFolder.empty()) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(explicitFolder), ec);
    if (ec) folder = std::filesystem::path(explicitFolder);
    std::filesystem::create_directories(folder, ec);
    if (ec) return Failure("--data-dir " + folder.string() + ": cannot create the folder: " + ec.message());
    if (!std::filesystem::is_directory(folder, ec))
      return Failure("--data-dir " + folder.string() + ": exists and is not a folder");
    return DataFolder{folder, {}};
  }

  DropIfRelative("XDG_DATA_HOME");
  DropIfEmpty("HOME");
  char* pref = SDL_GetPrefPath("Storeys", "Storeys");
  if (!pref) return Failure(std::string("no user data folder (") + SDL_GetError() + "); pass --data-dir DIR");
  std::string text = pref;
  SDL_free(pref);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return DataFolder{std::filesystem::path(text), {}};
}

}  // namespace engine
