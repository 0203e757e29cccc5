// Application: the executable's life — command line, settings store, the
// first scene, the main loop (windowed or headless), the quit hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class Application {
 public:
  // Returns the process exit status: 0 fine, 1 failure, 2 bad command line.
  static int Main(int argc, char** argv);
  static int Main(const std::vector<std::string>& args);
  // Asks the loop to end after this frame (a quit button, the window closing).
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  // Runs once the settings store is open, before the first scene loads
  // (the game applies its command-line switches here).
  static inline std::function<void()> onStart;
  // Runs once the first scene has loaded, before its first frame (the game
  // applies switches that need the scene here, such as --floor). A message
  // it returns is an error: the run ends with it and status 1.
  static inline std::function<std::string(Scene&)> onFirstScene;

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace engine
