#include "engine/content/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
std::string& root() {
  static std::string r;
  return r;
}
}  // namespace

void Assets::SetRoot(std::string dir) { root() = std::move(dir); }

const std::string& Assets::Root() {
  if (root().empty()) {
    const char* env = std::getenv("STOREYS_ASSETS");
    root() = (env && *env) ? env : std::string(STOREYS_SOURCE_DIR) + "/assets";
  }
  return root();
}

std::string Assets::Resolve(const std::string& assetPath) { return Root() + "/" + assetPath; }

bool Assets::Exists(const std::string& assetPath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(assetPath), ec);
}

void Assets::Clear() {
  std::lock_guard lock(mutex());
  cache().clear();
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Assets::cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
  return c;
}

std::set<std::pair<std::type_index, std::string>>& Assets::loading() {
  static std::set<std::pair<std::type_index, std::string>> s;
  return s;
}

std::recursive_mutex& Assets::mutex() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace engine
