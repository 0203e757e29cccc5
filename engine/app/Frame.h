// Frame: one frame of the playing scene, stage by stage.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Frame {
 public:
  // Runs one frame with the given wall-clock delta (seconds). Scene loads
  // that fail are reported and leave the playing scene in place.
  static void Run(float unscaledDelta);
  static void Reset() { accumulator_ = 0; }
  // Problems of the last scene load requested during a frame.
  static const std::vector<std::string>& loadErrors() { return loadErrors_; }

 private:
  static inline double accumulator_ = 0;
  static inline std::vector<std::string> loadErrors_;
};

}  // namespace engine
