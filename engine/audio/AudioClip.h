// AudioClip: a sound file (WAV or OGG Vorbis), "@audio/shot.wav" in content
// files. Its length is read from the file itself, so it is known without an
// audio device; the device decodes or streams the samples when it plays.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Reads the file's header; a file that is not a sound, or is cut short,
  // gives nullptr and a reason.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& fullPath, std::string& error);

  const std::string& path() const { return path_; }
  double length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  AudioClip() = default;
  std::string path_;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
