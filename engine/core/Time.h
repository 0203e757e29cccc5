// Game time: the scaled frame delta, the fixed physics step, time since
// start and the time scale. Game code reads it through these statics.
#pragma once

#include <cstdint>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

class Time {
 public:
  static constexpr float kMaxDelta = 0.1f;  // clamp so a stall does not explode the simulation

  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float fixedDeltaTime() { return fixedDelta_; }
  static double time() { return time_; }  // scaled, since the start of the run
  static double unscaledTime() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static uint64_t frameCount() { return frameCount_; }

  // Frames per second the loop aims for; −1 follows the display (vsync).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static RuntimePlatform platform() { return platform_; }
  static void SetPlatform(RuntimePlatform p) { platform_ = p; }

  // Called by the loop once per frame with the wall-clock delta.
  static void BeginFrame(float unscaledDelta);
  static void Reset();

 private:
  static inline float delta_ = 0;
  static inline float unscaledDelta_ = 0;
  static inline float fixedDelta_ = 0.02f;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline uint64_t frameCount_ = 0;
  static inline int targetFrameRate_ = -1;
  static inline RuntimePlatform platform_ = RuntimePlatform::Desktop;
};

}  // namespace engine
