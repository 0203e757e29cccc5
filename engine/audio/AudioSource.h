// AudioSource: plays a clip through the music or the effects group.
//   { "type": "AudioSource", "clip": "@audio/music_level.wav", "group": "music",
//     "loop": true, "playOnAwake": true, "volume": 0.8 }
// The play position advances with game time, also without an audio device,
// so it can be read and set (seek) the same way headless and with sound.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioGroup.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  Asset<AudioClip> clip;
  float volume = 1;  // 0..1, times the group's volume
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the source is enabled
  AudioGroup group = AudioGroup::Fx;

  void Describe(Fields& f) override {
    f("clip", clip);
    f("volume", volume, Range{0, 1});
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("group", group);
  }

  // From the start when playing or finished; from a position set while
  // stopped otherwise. Without a clip nothing plays.
  void Play();
  // Stops and rewinds to the start.
  void Stop();
  bool isPlaying() const { return playing_; }
  // The play position in seconds.
  float time() const { return static_cast<float>(position_); }
  // Seeks (clamped into the clip); a playing source goes on from there.
  void SetTime(float seconds);
  // A new clip stops the old one.
  void SetClip(Asset<AudioClip> newClip);
  void SetVolume(float v);
  // The device voice while it sounds (none without a device).
  const AudioVoice& voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  double length() const { return clip ? clip->length() : 0; }
  void StartVoice();

  bool playing_ = false;
  double position_ = 0;
  AudioVoice voice_;
  bool voiceLoops_ = false;  // the voice repeats by itself (started at 0 with loop)
};

}  // namespace engine
