/*
 * Finds the assets folder, checks that asset names stay within it, and holds the state shared by
 * the Load template: the cache, the set of loads under way and the lock over both. Each piece of
 * state is a function-local static, built on first use, so code running during static
 * initialisation can use it too.
 */
#include "engine/content/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string& root() {
  static std::string r;
  return r;
}
std::vector<std::string>& linkedFolders() {
  static std::vector<std::string> folders;
  return folders;
}

// True when `path` is `folder` or lies under it (both canonical).
bool Under(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path parts: "/a/assets2" relative to "/a/assets" is "../assets2" and is
  // refused, though the text begins the same.
  std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

void Assets::SetRoot(std::string dir, std::vector<std::string> linked) {
  root() = std::move(dir);
  linkedFolders() = std::move(linked);
}

const std::string& Assets::Root() {
  // The fallback is worked out once and then kept; setting an empty root brings it back.
  if (root().empty()) {
    const char* env = std::getenv("STOREYS_DATA");
    root() = (env && *env) ? env : std::string(STOREYS_SOURCE_DIR) + "/assets";
  }
  return root();
}

std::string Assets::Resolve(const std::string& assetPath) { return Root() + "/" + assetPath; }

bool Assets::Inside(const std::string& assetPath, std::string& error) {
  namespace fs = std::filesystem;
  fs::path name(assetPath);
  bool upward = false;
  for (auto& part : name) upward = upward || part == "..";
  // Joining an absolute name to the root would replace the root, so such names are refused before
  // the join below.
  if (assetPath.empty() || name.is_absolute() || name.has_root_name() || upward) {
    error = "asset '" + assetPath + "' must be a path inside the assets folder (not absolute, no '..')";
    return false;
  }
  // Symbolic links are followed: where the file really is counts.
  std::error_code ec;
  fs::path root = fs::weakly_canonical(Root(), ec);
  fs::path full = ec ? fs::path() : fs::weakly_canonical(root / name, ec);
  if (!ec && Under(full, root)) return true;
  for (const std::string& folder : linkedFolders()) {
    fs::path linked = fs::weakly_canonical(folder, ec);
    if (!ec && Under(full, linked)) return true;
  }
  error = "asset '" + assetPath + "' leads outside the assets folder " + Root();
  return false;
}

bool Assets::Exists(const std::string& assetPath) {
  std::string error;
  std::error_code ec;
  // With the error code a failed lookup gives false instead of throwing; a folder is not a regular
  // file and gives false too.
  return Inside(assetPath, error) && std::filesystem::is_regular_file(Resolve(assetPath), ec);
}

void Assets::Clear() {
  std::lock_guard lock(mutex());
  // Assets still held through a shared pointer live on; the next Load of their path makes a new
  // object.
  cache().clear();
}

// The type is part of the key, so one file loaded as two types has two entries and the cast in
// Load stays valid.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Assets::cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
  return c;
}

std::set<std::pair<std::type_index, std::string>>& Assets::loading() {
  static std::set<std::pair<std::type_index, std::string>> s;
  return s;
}

// Recursive because Load holds the lock while LoadAsset runs, and an asset may load others on the
// same thread.
std::recursive_mutex& Assets::mutex() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace engine
