// The bare library work of loading Warehouse, for scripts/bench-coldload to
// start as a fresh process beside the game: parse the scene file, build its
// objects (no hooks), build the nav mesh of its tile layers with Recast and
// make the Box2D walls. Prints how long that took inside the process.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BareLoad.h"
#include "engine/content/SceneManager.h"
#include "game/GameTypes.h"

using namespace engine;

int main() {
  auto start = std::chrono::steady_clock::now();
  game::RegisterGameTypes();
  std::string error;
  if (!BareLoad(SceneManager::SceneFilePath("Warehouse"), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("bare Warehouse load (parse + build + nav mesh + walls), inside the process: %.0f us\n", us);
  return 0;
}
