// Assets: files under the assets folder, named "@sprites/x.png" in content
// files. Each asset type T loads itself with
//   static std::shared_ptr<T> LoadAsset(const std::string& fullPath, std::string& error);
// and is cached by path for the run.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/FieldType.h"

namespace engine {

class Assets {
 public:
  // The assets folder: set by the app (see AssetsLocator), else
  // $STOREYS_DATA, else the source tree's assets/ (tests and tools).
  // `linkedFolders` are further folders that symbolic links under the root
  // may lead into (a root that links most of another assets folder).
  static void SetRoot(std::string dir, std::vector<std::string> linkedFolders = {});
  static const std::string& Root();
  static std::string Resolve(const std::string& assetPath);
  // False for a name that is absolute, has ".." parts, or leads (through a
  // symbolic link) outside the assets folder, with the reason in `error`:
  // content may only name files under the folder.
  static bool Inside(const std::string& assetPath, std::string& error);
  static bool Exists(const std::string& assetPath);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& assetPath, std::string& error) {
    std::lock_guard lock(mutex());
    auto key = std::make_pair(std::type_index(typeid(T)), assetPath);
    if (auto hit = cache().find(key); hit != cache().end() && hit->second)
      return std::static_pointer_cast<T>(hit->second);
    if (!Inside(assetPath, error)) return nullptr;
    auto& slot = cache()[key];
    if (!Exists(assetPath)) {
      error = "asset '" + assetPath + "' not found under " + Root();
      return nullptr;
    }
    // An asset that names itself while it loads (a template containing
    // itself, directly or through others) would recurse without end.
    if (!loading().insert(key).second) {
      error = "asset '" + assetPath + "' is part of a loop of templates";
      return nullptr;
    }
    std::string why;
    std::shared_ptr<T> loaded = T::LoadAsset(Resolve(assetPath), why);
    loading().erase(key);
    if (!loaded) {
      error = "asset '" + assetPath + "': " + why;
      cache().erase(key);
      return nullptr;
    }
    slot = loaded;
    return loaded;
  }
  // Drops every cached asset (tests, shutdown).
  static void Clear();

 private:
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache();
  static std::recursive_mutex& mutex();
  static std::set<std::pair<std::type_index, std::string>>& loading();
};

// A field naming an asset: "@sprites/player/idle_0.png".
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string path, std::shared_ptr<T> value) : path_(std::move(path)), value_(std::move(value)) {}
  static Asset Load(const std::string& path, std::string& error) { return Asset(path, Assets::Load<T>(path, error)); }

  T* Get() const { return value_.get(); }
  T* operator->() const { return value_.get(); }
  explicit operator bool() const { return value_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::shared_ptr<T>& shared() const { return value_; }
  bool operator==(const Asset& o) const { return value_ == o.value_; }

 private:
  std::string path_;
  std::shared_ptr<T> value_;
};

// An asset field's JSON: "@folder/file", or null for none (an empty `path`).
bool ReadAssetName(const JsonIn& j, ReadContext& ctx, const std::string& p, std::string& path);
void WriteAssetName(JsonOut& out, const std::string* path);  // null for none

template <class T>
struct FieldTraits<Asset<T>> : TraitsBase<Asset<T>> {
  static std::string Name() { return "asset"; }
  static bool Read(void* v, const JsonIn& j, ReadContext& ctx, const std::string& p) {
    auto& a = *static_cast<Asset<T>*>(v);
    std::string path;
    if (!ReadAssetName(j, ctx, p, path)) return false;
    if (path.empty()) {
      a = {};
      return true;
    }
    std::string error;
    Asset<T> loaded = Asset<T>::Load(path, error);
    if (!loaded) {
      ctx.Error(p, error);
      return false;
    }
    a = std::move(loaded);
    return true;
  }
  static void Write(const void* v, JsonOut& out) {
    auto& a = *static_cast<const Asset<T>*>(v);
    WriteAssetName(out, a ? &a.path() : nullptr);
  }
  static bool IsNone(const void* v) { return !*static_cast<const Asset<T>*>(v); }
};

}  // namespace engine
