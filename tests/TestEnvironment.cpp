// Every test runs headless against the source tree's assets: SDL's dummy
// drivers and STOREYS_DATA are set before any test starts, unless the
// caller set them already.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("STOREYS_DATA", STOREYS_SOURCE_DIR "/assets", 0);
  }
} environment;
}  // namespace
