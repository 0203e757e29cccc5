// AudioDevice: the sound output on SDL_mixer. It opens on first use; when
// no device can be opened (or tests ask for silence) every call still
// succeeds and nothing is heard. Each playing source holds one voice, a
// mixer channel reserved for it until it stops. Short clips are decoded
// whole on first play; long ones (music) are streamed from their file, one
// at a time, and are not boosted above full scale.
#pragma once

#include <string>

#include "engine/audio/AudioGroup.h"

namespace engine {

class AudioClip;

// A reserved channel; a voice from before a Stop or a silence switch is stale
// and ignored.
struct AudioVoice {
  int channel = -1;
  unsigned generation = 0;
  explicit operator bool() const { return channel >= 0; }
};

class AudioDevice {
 public:
  // Opens the device once; true while sound is really played.
  static bool Open();
  static bool isOpen();
  // Tests: act as if there were no device (halts everything that plays).
  static void SetSilent(bool silent);
  // Why the device is not open ("" when it is).
  static const std::string& problem();

  // Starts `clip` at `fromSeconds`; a loop from the start repeats without a
  // gap, a start part-way plays the rest once (the source restarts the loop).
  // Returns no voice when silent or when the clip cannot be decoded (reported once).
  static AudioVoice Play(const AudioClip& clip, double fromSeconds, bool loop, AudioGroup group, float volume);
  static void Stop(AudioVoice& voice);
  // True while the voice streams its clip from the file.
  static bool Streams(const AudioVoice& voice);
  static void SetVolume(const AudioVoice& voice, float volume);
  // The gain the device applies to a voice now (source volume × group gain,
  // as channel volume and boost); 0 for no voice.
  static float OutputGain(const AudioVoice& voice);
  // Halts every voice while game time stands still, so what is heard keeps
  // step with the play positions.
  static void SetPaused(bool paused);

  // Linear gain of a mixer group, applied to its voices at once.
  static void SetGroupGain(AudioGroup group, float gain);
  static float groupGain(AudioGroup group);

  // Frees the decoded samples of a clip that goes away.
  static void ForgetClip(const AudioClip& clip);
};

}  // namespace engine
