#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 22050;

// Writes samples (-1..1, clipped) as 16-bit PCM mono WAV at kSampleRate.
// Returns an empty string on success, else a message naming the file.
std::string writeWav(const std::vector<float>& samples, const std::string& path);

}  // namespace assetgen
