#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AudioSource::~AudioSource() { AudioDevice::Stop(voice_); }

void AudioSource::Play() {
  // Like any hook-driven part, a disabled or inactive source does not play.
  if (!clip || !isActiveAndEnabled()) return;
  if (playing_ || position_ >= length()) position_ = 0;
  playing_ = true;
  StartVoice();
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0;
  AudioDevice::Stop(voice_);
}

void AudioSource::SetTime(float seconds) {
  double len = length();
  double t = std::isfinite(seconds) ? seconds : 0;
  // The last moment inside the clip: a position equal to its length is its end.
  position_ = std::clamp(t, 0.0, std::max(0.0, len - 1e-6));
  if (playing_) StartVoice();
}

void AudioSource::SetClip(Asset<AudioClip> newClip) {
  Stop();
  clip = std::move(newClip);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  AudioDevice::SetVolume(voice_, volume);
}

void AudioSource::StartVoice() {
  AudioDevice::Stop(voice_);
  AudioDevice::SetPaused(Time::timeScale() == 0);
  voiceLoops_ = loop && position_ == 0;
  voice_ = AudioDevice::Play(*clip.Get(), position_, loop, group, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { AudioDevice::Stop(voice_); }

void AudioSource::OnFrame() {
  if (!playing_) return;
  AudioDevice::SetPaused(Time::timeScale() == 0);
  double len = length();
  position_ += Time::deltaTime();
  if (position_ < len) return;
  if (!loop || len <= 0) {
    Stop();
    return;
  }
  position_ = std::fmod(position_, len);
  // A voice started part-way played the rest once; the loop now runs from the top.
  if (!voiceLoops_) {
    position_ = 0;
    StartVoice();
  }
}

namespace {
const Registration registration("engine", [] {
  TypeRegistry::Register<AudioSource>("AudioSource", [](Operations<AudioSource>& ops) {
    ops("Play", &AudioSource::Play);
    ops("Stop", &AudioSource::Stop);
  });
});
}  // namespace

}  // namespace engine
