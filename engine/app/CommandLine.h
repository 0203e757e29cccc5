// The executable's command line (see --help).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class InputMode { Default, PC, Touch };

struct LaunchOptions {
  std::string scene;         // --scene NAME
  std::string sceneFile;     // --scene-file PATH
  std::optional<int> floor;  // --floor N: the first scene starts at its floor N (the game reads it)
  InputMode inputMode = InputMode::Default;
  bool fullscreen = false;
  bool fullscreenGiven = false;  // --windowed or --fullscreen was on the command line
  std::string dataDir;
  bool headless = false;
  long frames = -1;  // −1: until the window closes (headless: 1 frame)
  std::optional<unsigned> seed;
  std::string screenshot;
  std::string scenario;
  std::string shots;  // --shots DIR: where a scenario's screenshots go
  bool check = false;
  std::string overview;  // --overview DIR: a picture of every level (or of --scene) into DIR
  std::optional<int> giveMoney;
  bool deleteSaves = false;
  bool version = false;
  bool help = false;
  // Window and timing.
  std::string renderer;     // --renderer NAME: software, opengl or opengles2; empty: the best that works
  bool vsync = true;        // --no-vsync turns it off
  int fpsCap = 144;         // --fps-cap N: frames per second at most when vsync is off; 0: no cap
  bool verbose = false;     // --verbose: say which renderer draws
  bool frameStats = false;  // --frame-stats: print frame-time statistics and peak memory at exit

  // The options this run started with (the game reads its switches here).
  static LaunchOptions& Current();
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // non-empty: unknown flag or bad value
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace engine
