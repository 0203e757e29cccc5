// Writes small PCM WAV files for audio tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// WAV numbers are stored low byte first, and shifting gives that order on any host: 8000 (0x1F40)
// becomes 40 1F 00 00.
inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// A silent clip: `seconds` long at `rate` Hz, `channels` channels of `bits` bits.
inline std::string WavBytes(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  const uint32_t data = frames * align;
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8 byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  PutU32(s, 36 + data);
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, 1);
  PutU16(s, static_cast<uint16_t>(channels));
  PutU32(s, static_cast<uint32_t>(rate));
  PutU32(s, static_cast<uint32_t>(rate) * align);
  PutU16(s, align);
  PutU16(s, static_cast<uint16_t>(bits));
  s += "data";
  PutU32(s, data);
  // 8-bit samples are unsigned with silence at 0x80; wider ones are signed around 0.
  s.append(data, bits == 8 ? '\x80' : '\0');
  return s;
}

inline std::string WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace engine::testing
