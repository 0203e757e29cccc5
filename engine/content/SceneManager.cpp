/*
 * Owns the playing scene as static state and replaces it on request. The load calls record a
 * request in pending_ or start a parse in background_, and while one is outstanding no other is
 * accepted. ApplyPendingLoad picks up the request that is due and passes it to Switch, which
 * builds the new scene before SetActive deletes the old one. Only the file parse leaves the
 * calling thread; the static members have no lock.
 */
#include "engine/content/SceneManager.h"

#include <chrono>

#include "engine/content/Assets.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Random.h"

namespace engine {

std::future<ParsedScene> SceneManager::background_;

bool SceneManager::hasPendingLoad() { return pending_.has_value() || background_.valid(); }

namespace {
std::vector<std::string>& list() {
  static std::vector<std::string> l;
  return l;
}
}  // namespace

// Clears the list first, so a failed load leaves it empty and no old names remain.
bool SceneManager::LoadBuildList(std::string& error) {
  list().clear();
  std::string path = Assets::Resolve("scenes/scenes.json");
  auto text = ReadTextFile(path, error);
  if (!text) {
    error = path + ": " + error;
    return false;
  }
  auto doc = ParseJson(*text, error);
  if (!doc) {
    error = path + ": " + error;
    return false;
  }
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    error = path + ": /: expected { \"scenes\": [\"Name\", …] }";
    return false;
  }
  const auto& scenes = (*doc)["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      error = path + ": /scenes/" + std::to_string(i) + ": expected a scene name";
      // Names before the bad entry were already added and must go, or half a list would pass for a
      // loaded one.
      list().clear();
      return false;
    }
    list().push_back(scenes[i].get<std::string>());
  }
  return true;
}

const std::vector<std::string>& SceneManager::buildList() {
  // An empty list counts as not loaded, so a broken file is read again on each call. The error is
  // dropped here; LoadBuildList itself returns it.
  if (list().empty()) {
    std::string ignored;
    LoadBuildList(ignored);
  }
  return list();
}

std::string SceneManager::SceneFilePath(const std::string& name) { return Assets::Resolve("scenes/" + name + ".json"); }

// Gives -1 for a name that is not in the build list; such a scene can still be loaded by name.
int SceneManager::IndexOf(const std::string& name) {
  auto& l = buildList();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(const std::string& name) {
  // A request made while another load is outstanding is ignored. No AsyncLoad is made, as this
  // caller gets no handle.
  if (!hasPendingLoad()) pending_ = Pending{SceneFilePath(name), IndexOf(name), nullptr};
}

void SceneManager::LoadScene(int buildIndex) {
  auto& l = buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) {
    Scene::ReportError("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(l[static_cast<size_t>(buildIndex)]);
}

void SceneManager::LoadSceneFile(const std::string& path) {
  if (!hasPendingLoad()) pending_ = Pending{path, -1, nullptr};
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  // The first load requested wins; a later request follows that load.
  if (background_.valid()) return backgroundTarget_.op;
  if (pending_) {
    // Gives the load already queued a handle to follow, even when it was asked for under another
    // name.
    if (!pending_->op) pending_->op = std::make_shared<AsyncLoad>();
    return pending_->op;
  }
  auto op = std::make_shared<AsyncLoad>();
  backgroundTarget_ = Pending{SceneFilePath(name), IndexOf(name), op};
  // The worker gets its own copy of the path and so never reads the static members.
  std::string path = backgroundTarget_.path;
  // The async policy matters: a deferred task would never report ready to the zero-length wait in
  // ApplyPendingLoad.
  background_ = std::async(std::launch::async, [path] { return ParseSceneFile(path); });
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  auto& l = buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) {
    Scene::ReportError("no scene with build index " + std::to_string(buildIndex));
    return std::make_shared<AsyncLoad>();
  }
  return LoadSceneAsync(l[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::ApplyPendingLoad(std::vector<std::string>& errors) {
  if (pending_) {
    Pending p = *pending_;
    // Cleared before Switch, because scene hooks run inside it and may ask for the next load,
    // which would be ignored while this one still counted as pending.
    pending_.reset();
    if (p.op) p.op->parsed_ = true;
    bool ok = Switch(ParseSceneFile(p.path), p.buildIndex, errors);
    if (p.op) p.op->done_ = true;
    return ok;
  }
  // A zero wait only polls, so the frame does not stall while the worker is parsing. The get()
  // below empties the future, which lets hooks request a new load during Switch.
  if (background_.valid() && background_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    ParsedScene parsed = background_.get();
    Pending target = backgroundTarget_;
    if (target.op) target.op->parsed_ = true;
    bool ok = Switch(parsed, target.buildIndex, errors);
    // Set whether or not Switch worked: done means that the load is over, not that the scene
    // changed.
    if (target.op) target.op->done_ = true;
    return ok;
  }
  // True also covers the usual case where nothing was due.
  return true;
}

void SceneManager::WaitForBackgroundLoad() {
  if (background_.valid()) background_.wait();
}

bool SceneManager::LoadNow(const std::string& nameOrPath, std::vector<std::string>& errors) {
  // "Level1" goes through the scenes folder and the build list; a string with a slash or ending in
  // ".json" is used as a path and gets index -1.
  bool isPath = nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json");
  std::string path = isPath ? nameOrPath : SceneFilePath(nameOrPath);
  return Switch(ParseSceneFile(path), isPath ? -1 : IndexOf(nameOrPath), errors);
}

bool SceneManager::Switch(const ParsedScene& parsed, int buildIndex, std::vector<std::string>& errors) {
  // Entering another scene (not reloading this one for a checkpoint or a restart) replays a fixed seed.
  if (parsed.file != activeFile_) Random::RestartFixedSeed();
  // Built before the playing scene is touched, so a broken file leaves that scene running.
  BuiltScene built = BuildScene(parsed);
  if (!built.scene) {
    errors = built.errors;
    for (auto& e : errors) Scene::ReportError(e);
    return false;
  }
  built.scene->SetBuildIndex(buildIndex);
  SetActive(std::move(built.scene));
  // Must follow SetActive, whose Unload clears this name.
  activeFile_ = parsed.file;
  return true;
}

// release() empties active_ before the delete, and unloading_ keeps the old scene visible to
// activeScene() while its destructor runs. With no scene active, the delete does nothing.
void SceneManager::Unload() {
  activeFile_.clear();
  unloading_ = active_.release();
  delete unloading_;
  unloading_ = nullptr;
}

void SceneManager::SetActive(std::unique_ptr<Scene> scene) {
  Unload();  // the old scene's objects go first
  active_ = std::move(scene);
  // Comes after active_ is set, so hooks run by FinishBuild see the new scene as the active one. A
  // null scene just leaves nothing playing.
  if (active_ && active_->building()) active_->FinishBuild();
}

void SceneManager::UnloadAll() {
  pending_.reset();
  // Lets the worker finish before its result is thrown away.
  if (background_.valid()) background_.wait();
  background_ = {};
  Unload();
}

}  // namespace engine
