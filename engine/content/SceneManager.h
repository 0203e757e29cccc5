// SceneManager: the playing scene, and loads by name or build index.
// The build list is assets/scenes/scenes.json: { "scenes": ["MainMenu", …] };
// a scene "Name" lives in assets/scenes/Name.json. A load takes effect at
// the end of the frame; a background load parses off the main thread and
// switches on the main thread once ready. Statics survive loads.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

struct ParsedScene;

class AsyncLoad {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : (parsed_ ? 0.9f : 0.0f); }

 private:
  friend class SceneManager;
  bool done_ = false;
  bool parsed_ = false;
};

class SceneManager {
 public:
  // Reads the build list; returns false with `error` set when it is broken.
  static bool LoadBuildList(std::string& error);
  static const std::vector<std::string>& buildList();
  static int sceneCountInBuildSettings() { return static_cast<int>(buildList().size()); }
  static std::string SceneFilePath(const std::string& name);

  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // Loads a file outside the build list (--scene-file, tests).
  static void LoadSceneFile(const std::string& path);

  // While a scene unloads, its own hooks still see it as the active one.
  static Scene* activeScene() { return active_ ? active_.get() : unloading_; }
  static std::string activeSceneName() { return activeScene() ? activeScene()->name() : std::string(); }

  // Runs at stage 8 of the frame: switches scenes when a load is due.
  // Returns false with `errors` filled when the requested scene is broken;
  // the playing scene then stays.
  static bool ApplyPendingLoad(std::vector<std::string>& errors);
  // Replaces the playing scene at once (app start, tests).
  static bool LoadNow(const std::string& nameOrPath, std::vector<std::string>& errors);
  static void SetActive(std::unique_ptr<Scene> scene);
  static bool hasPendingLoad();
  // Blocks until a scene parsing in the background is ready to switch to
  // (scenarios that must not depend on the machine's speed).
  static void WaitForBackgroundLoad();
  static void UnloadAll();

 private:
  struct Pending {
    std::string path;
    int buildIndex;
    std::shared_ptr<AsyncLoad> op;
  };
  static bool Switch(const ParsedScene& parsed, int buildIndex, std::vector<std::string>& errors);
  static int IndexOf(const std::string& name);

  static void Unload();

  static inline std::unique_ptr<Scene> active_;
  static inline Scene* unloading_ = nullptr;
  static inline std::string activeFile_;  // the file the active scene was built from
  static inline std::optional<Pending> pending_;
  static std::future<ParsedScene> background_;  // defined with ParsedScene complete
  static inline Pending backgroundTarget_;
};

}  // namespace engine
