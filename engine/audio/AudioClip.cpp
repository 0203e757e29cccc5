/*
 * Finds the length, rate and channel count of a sound file without decoding its samples. LoadAsset
 * reads the whole file into memory, picks ReadWav or ReadOgg by the first four bytes, and builds a
 * clip only when that reader fills the Header and returns true. On any failure the reason goes
 * into the caller's error string and no clip is made. A clip's destructor tells the AudioDevice to
 * drop what it holds for that clip.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian, whatever the machine's own byte order. Each byte is widened before the shift,
// since a byte promoted to int could overflow at << 24. There is no bounds check here: callers
// make sure that at + 3 is inside the buffer.
uint32_t U32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Checks the bounds itself, so it may be asked about an empty or short buffer and then answers
// false.
bool Tag(const Bytes& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

struct Header {
  int frequency = 0;
  int channels = 0;
  double length = 0;
};

// RIFF WAVE: the "fmt " chunk gives the layout, the "data" chunk the samples.
bool ReadWav(const Bytes& b, Header& h, std::string& error) {
  if (b.size() < 12 || !Tag(b, 8, "WAVE")) {
    error = "not a WAVE file (RIFF header without WAVE)";
    return false;
  }
  bool haveFormat = false;
  uint16_t blockAlign = 0;
  // Each chunk is a four-byte tag, a four-byte size and a body. The condition guarantees that the
  // eight header bytes can be read, so `available` below cannot wrap around.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    const size_t available = b.size() - body;
    if (Tag(b, at, "fmt ")) {
      if (size < 16 || available < 16) {
        error = "WAV format chunk is cut short";
        return false;
      }
      const uint16_t encoding = U16(b, body);
      h.channels = U16(b, body + 2);
      h.frequency = static_cast<int>(U32(b, body + 4));
      blockAlign = U16(b, body + 12);
      const uint16_t bits = U16(b, body + 14);
      if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
        error = "unsupported WAV encoding " + std::to_string(encoding) + " (PCM or float expected)";
        return false;
      }
      // Passing this check also means blockAlign is at least 1, which the division in the data
      // branch relies on. For 16-bit stereo it must be 2 * (16 / 8) = 4.
      if (h.channels < 1 || h.frequency < 1 || bits == 0 || bits % 8 != 0 || blockAlign != h.channels * (bits / 8)) {
        error = "WAV format chunk is inconsistent (" + std::to_string(h.channels) + " channels, " +
                std::to_string(h.frequency) + " Hz, " + std::to_string(bits) + " bits)";
        return false;
      }
      haveFormat = true;
    } else if (Tag(b, at, "data")) {
      if (!haveFormat) {
        error = "WAV data chunk comes before its format chunk";
        return false;
      }
      // 0xFFFFFFFF marks a stream written without knowing its length.
      uint64_t bytes = size == 0xFFFFFFFFu ? available : size;
      if (bytes > available) {
        error = "WAV data is cut short (" + std::to_string(available) + " of " + std::to_string(bytes) + " bytes)";
        return false;
      }
      // The integer division drops an incomplete last frame. With 4-byte frames at 44100 Hz,
      // 176400 bytes are 44100 frames, so 1 second.
      h.length = static_cast<double>(bytes / blockAlign) / h.frequency;
      return true;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a body at 20 with
    // size 5 puts the next chunk at 26, not 25.
    at = body + size + (size & 1);
  }
  error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
  return false;
}

// Ogg Vorbis: the identification header gives the rate; the granule
// position of the last page is the number of sample frames.
bool ReadOgg(const Bytes& b, Header& h, std::string& error) {
  if (b.size() < 28) {
    error = "Ogg file is cut short";
    return false;
  }
  // Byte 26 of the page header counts the entries of the segment table, one byte each, and the
  // packet follows that table. With one entry the packet starts at 28.
  const size_t packet = 27 + b[26];
  if (!Tag(b, packet, "\x01vorbis") || packet + 16 > b.size()) {
    error = "Ogg file without a Vorbis stream (only Vorbis is supported)";
    return false;
  }
  h.channels = b[packet + 11];
  h.frequency = static_cast<int>(U32(b, packet + 12));
  if (h.channels < 1 || h.frequency < 1) {
    error = "Vorbis header is inconsistent";
    return false;
  }
  // Searches backwards so that the last page is met first. Starting this far from the end keeps
  // the reads up to at + 13 inside the buffer.
  for (size_t at = b.size() - 14; at-- > 0;) {
    if (b[at] == 'O' && Tag(b, at, "OggS") && b[at + 4] == 0) {
      uint64_t granule = U32(b, at + 6) | uint64_t(U32(b, at + 10)) << 32;
      if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
      h.length = static_cast<double>(granule) / h.frequency;
      return true;
    }
  }
  error = "Ogg file has no final page";
  return false;
}

}  // namespace

// The device keys its samples by the clip's address, so they must go before another clip can be
// given the same address.
AudioClip::~AudioClip() { AudioDevice::ForgetClip(*this); }

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& fullPath, std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    error = "cannot open " + fullPath;
    return nullptr;
  }
  // One read of the whole file (music runs to megabytes).
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // A size of zero or a failed tellg gives an empty buffer, which matches neither tag below and is
  // reported as not a sound file.
  Bytes bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot read " + fullPath;
    return nullptr;
  }
  Header h;
  bool ok = false;
  if (Tag(bytes, 0, "RIFF")) ok = ReadWav(bytes, h, error);
  else if (Tag(bytes, 0, "OggS")) ok = ReadOgg(bytes, h, error);
  else error = "not a WAV or OGG sound file";
  if (!ok) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = fullPath;
  clip->length_ = h.length;
  clip->frequency_ = h.frequency;
  clip->channels_ = h.channels;
  return clip;
}

}  // namespace engine
