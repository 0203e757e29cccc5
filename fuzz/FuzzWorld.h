// The engine as the fuzz targets run it: headless (SDL's dummy drivers),
// the source tree's assets, every engine and game type registered, a
// settings store in a temporary folder, and errors that scenes report
// collected instead of printed. Reset() puts all the state a previous input
// may have left (scenes, statics, time, input, settings, the random
// generator) back to its start, so each input runs as if it were the first.
#pragma once

#include <string>
#include <vector>

namespace fuzz {

class FuzzWorld {
 public:
  // Once per process, before the first input.
  static void SetUp();
  static void Reset();
  // Scene::ReportError messages since the last Reset().
  static const std::vector<std::string>& reported();
  // Prints an input's problems to stderr when STOREYS_FUZZ_VERBOSE is set
  // (for writing corpus files); silent otherwise, as fuzzing needs.
  static void Show(const std::vector<std::string>& problems);
};

}  // namespace fuzz
