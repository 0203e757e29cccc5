#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

struct Channel {
  bool reserved = false;
  unsigned generation = 0;
  AudioGroup group = AudioGroup::Fx;
  float volume = 1;
  const AudioClip* clip = nullptr;
  Mix_Chunk* tail = nullptr;  // a view into the clip's samples for a start part-way
};

struct State {
  bool tried = false;
  bool open = false;
  bool silent = false;
  bool paused = false;
  std::string problem = "not opened yet";
  int frequency = 0;
  Uint16 format = 0;
  int outputChannels = 0;
  std::vector<Channel> channels;
  // Gain above full scale per mixer channel, read by the audio thread.
  std::unique_ptr<std::atomic<float>[]> boost { new std::atomic<float>[ kMaxChannels ] };
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
  std::unordered_set<const AudioClip*> failed;
  float groupGain[kAudioGroupCount] = {1, 1};
};

// Never destroyed: clips held in static caches are released after main.
State& S() {
  static State* s = new State;
  return *s;
}

bool Live() { return S().open && !S().silent; }

// Gains above 1 (a mixer group above 0 dB) cannot be set as a channel
// volume; this effect scales the channel's 16-bit samples, saturating.
void Boost(int, void* stream, int bytes, void* gainSlot) {
  float gain = static_cast<std::atomic<float>*>(gainSlot)->load(std::memory_order_relaxed);
  if (gain <= 1.0f) return;
  auto* samples = static_cast<Sint16*>(stream);
  for (int i = 0, n = bytes / 2; i < n; ++i) {
    float v = samples[i] * gain;
    samples[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

void ApplyVolume(int index) {
  Channel& c = S().channels[static_cast<size_t>(index)];
  float total = std::max(0.0f, c.volume * S().groupGain[static_cast<int>(c.group)]);
  Mix_Volume(index, static_cast<int>(std::lround(std::min(total, 1.0f) * MIX_MAX_VOLUME)));
  S().boost[index].store(std::max(total, 1.0f), std::memory_order_relaxed);
}

void Release(int index) {
  Channel& c = S().channels[static_cast<size_t>(index)];
  Mix_HaltChannel(index);
  if (c.tail) Mix_FreeChunk(c.tail);
  c.tail = nullptr;
  c.clip = nullptr;
  c.reserved = false;
  ++c.generation;
}

int Reserve() {
  auto& channels = S().channels;
  for (size_t i = 0; i < channels.size(); ++i)
    if (!channels[i].reserved) return static_cast<int>(i);
  if (channels.size() >= kMaxChannels) return -1;
  size_t grown = std::min<size_t>(channels.size() * 2, kMaxChannels);
  int first = static_cast<int>(channels.size());
  Mix_AllocateChannels(static_cast<int>(grown));
  channels.resize(grown);
  return first;
}

Mix_Chunk* ChunkOf(const AudioClip& clip) {
  State& s = S();
  if (auto it = s.chunks.find(&clip); it != s.chunks.end()) return it->second;
  if (s.failed.count(&clip)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
  if (!chunk) {
    s.failed.insert(&clip);
    Scene::ReportError("audio: cannot decode " + clip.path() + ": " + Mix_GetError());
    return nullptr;
  }
  s.chunks[&clip] = chunk;
  return chunk;
}

bool Valid(const AudioVoice& v) {
  auto& channels = S().channels;
  return v.channel >= 0 && static_cast<size_t>(v.channel) < channels.size() &&
         channels[static_cast<size_t>(v.channel)].reserved &&
         channels[static_cast<size_t>(v.channel)].generation == v.generation;
}

}  // namespace

bool AudioDevice::Open() {
  State& s = S();
  if (s.tried) return Live();
  s.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    s.problem = std::string("no audio driver: ") + SDL_GetError();
  } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    s.problem = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    Mix_Init(MIX_INIT_OGG);
    int channels = 0;
    Mix_QuerySpec(&s.frequency, &s.format, &channels);
    s.outputChannels = channels;
    Mix_AllocateChannels(kFirstChannels);
    s.channels.resize(kFirstChannels);
    s.open = true;
    s.problem.clear();
  }
  if (!s.open) std::cerr << "storeys: " << s.problem << "; sound is off\n";
  return Live();
}

bool AudioDevice::isOpen() { return Live(); }

const std::string& AudioDevice::problem() {
  static const std::string silenced = "silenced";
  return S().silent && S().open ? silenced : S().problem;
}

void AudioDevice::SetSilent(bool silent) {
  State& s = S();
  if (silent && s.open)
    for (size_t i = 0; i < s.channels.size(); ++i)
      if (s.channels[i].reserved) Release(static_cast<int>(i));
  s.silent = silent;
}

AudioVoice AudioDevice::Play(const AudioClip& clip, double fromSeconds, bool loop, AudioGroup group, float volume) {
  if (!Open()) return {};
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return {};
  int index = Reserve();
  if (index < 0) return {};  // every channel is taken: this one stays silent
  State& s = S();
  Channel& c = s.channels[static_cast<size_t>(index)];
  c.reserved = true;
  c.group = group;
  c.volume = volume;
  c.clip = &clip;
  ApplyVolume(index);

  const Uint32 frameBytes = (SDL_AUDIO_BITSIZE(s.format) / 8) * static_cast<Uint32>(s.outputChannels);
  const double frames = std::max(0.0, fromSeconds) * s.frequency;
  const Uint32 offset = static_cast<Uint32>(std::min<double>(frames, chunk->alen / frameBytes)) * frameBytes;
  int started;
  if (offset > 0 && offset < chunk->alen) {
    c.tail = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    started = c.tail ? Mix_PlayChannel(index, c.tail, 0) : -1;
  } else if (offset == 0) {
    started = Mix_PlayChannel(index, chunk, loop ? -1 : 0);
  } else {
    started = -1;  // at the very end: nothing left to hear
  }
  if (started < 0) {
    Release(index);
    return {};
  }
  if (s.format == AUDIO_S16SYS) Mix_RegisterEffect(index, Boost, nullptr, &s.boost[index]);
  if (s.paused) Mix_Pause(index);
  return {index, c.generation};
}

void AudioDevice::Stop(AudioVoice& voice) {
  if (Valid(voice)) Release(voice.channel);
  voice = {};
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume) {
  if (!Valid(voice)) return;
  S().channels[static_cast<size_t>(voice.channel)].volume = volume;
  ApplyVolume(voice.channel);
}

float AudioDevice::OutputGain(const AudioVoice& voice) {
  if (!Valid(voice)) return 0;
  float level = static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
  return level * S().boost[voice.channel].load(std::memory_order_relaxed);
}

void AudioDevice::SetPaused(bool paused) {
  State& s = S();
  if (paused == s.paused) return;
  s.paused = paused;
  if (!s.open) return;
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].reserved) paused ? Mix_Pause(static_cast<int>(i)) : Mix_Resume(static_cast<int>(i));
}

void AudioDevice::SetGroupGain(AudioGroup group, float gain) {
  State& s = S();
  s.groupGain[static_cast<int>(group)] = std::max(0.0f, gain);
  if (!s.open) return;
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].reserved && s.channels[i].group == group) ApplyVolume(static_cast<int>(i));
}

float AudioDevice::groupGain(AudioGroup group) { return S().groupGain[static_cast<int>(group)]; }

void AudioDevice::ForgetClip(const AudioClip& clip) {
  State& s = S();
  s.failed.erase(&clip);
  auto it = s.chunks.find(&clip);
  if (it == s.chunks.end()) return;
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].reserved && s.channels[i].clip == &clip) Release(static_cast<int>(i));
  Mix_FreeChunk(it->second);
  s.chunks.erase(it);
}

}  // namespace engine
