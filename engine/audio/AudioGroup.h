// The mixer groups a sound plays through; each has its own volume.
#pragma once

#include <array>
#include <span>

namespace engine {

enum class AudioGroup { Music, Fx };
inline constexpr int kAudioGroupCount = 2;

inline std::span<const char* const> EnumNames(AudioGroup) {
  static constexpr std::array<const char*, kAudioGroupCount> names = {"music", "fx"};
  return names;
}

}  // namespace engine
