/*
 * Plays clips through SDL_mixer and hands out voices, each a channel index plus a generation
 * number. Play opens the device on first use, gets the clip's samples or music stream from a
 * cache, reserves a channel and starts it; the other calls check the voice against that channel
 * before acting. Everything lives in the one State behind S(), of which the audio thread reads
 * only the boost slots. A channel stays reserved after its sound has ended, until Release frees
 * it, so callers must Stop finished voices too.
 */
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
// Clips this long (music, ambience) are streamed from the file while they
// play instead of being decoded whole before the first sample is heard.
// SDL_mixer streams one of them at a time; a second one is decoded as usual.
constexpr double kStreamSeconds = 10;

// The bookkeeping for the mixer channel of the same index. The generation goes up at each release,
// which makes voices handed out earlier stale.
struct Channel {
  bool reserved = false;
  unsigned generation = 0;
  AudioGroup group = AudioGroup::Fx;
  float volume = 1;
  const AudioClip* clip = nullptr;
  Mix_Chunk* tail = nullptr;  // a view into the clip's samples for a start part-way
  bool streamed = false;      // the voice is SDL_mixer's music stream, not this channel
};

// Pause, silence and group gains are kept here even while the device is closed, and take effect on
// voices started later.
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
  std::unordered_map<const AudioClip*, Mix_Music*> streams;
  int streamChannel = -1;  // the reserved channel whose voice is the music stream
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
    // With a gain of 2, a sample of 20000 becomes 40000 and is held at 32767 instead of wrapping
    // to a negative value.
    float v = samples[i] * gain;
    samples[i] = static_cast<Sint16>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

// Splits the gain in two: the part up to 1 becomes the mixer volume, the rest goes to Boost.
// Volume 0.5 in a group at 4 totals 2, so the level is 128 and the boost 2; volume 1 in a group at
// 0.5 gives level 64 and boost 1.
void ApplyVolume(int index) {
  Channel& c = S().channels[static_cast<size_t>(index)];
  float total = std::max(0.0f, c.volume * S().groupGain[static_cast<int>(c.group)]);
  const int level = static_cast<int>(std::lround(std::min(total, 1.0f) * MIX_MAX_VOLUME));
  if (c.streamed) {
    // The stream is mixed outside the channels: no boost above full scale.
    Mix_VolumeMusic(level);
    S().boost[index].store(1.0f, std::memory_order_relaxed);
    return;
  }
  Mix_Volume(index, level);
  S().boost[index].store(std::max(total, 1.0f), std::memory_order_relaxed);
}

// Playback is halted before the tail is freed, since the mixer would otherwise still be reading
// it. Freeing the tail leaves the clip's cached samples alone, because a chunk made by
// Mix_QuickLoad_RAW does not own its buffer.
void Release(int index) {
  Channel& c = S().channels[static_cast<size_t>(index)];
  if (c.streamed) {
    Mix_HaltMusic();
    S().streamChannel = -1;
    c.streamed = false;
  } else {
    Mix_HaltChannel(index);
  }
  if (c.tail) Mix_FreeChunk(c.tail);
  c.tail = nullptr;
  c.clip = nullptr;
  c.reserved = false;
  ++c.generation;
}

// Returns a free channel without marking it; the caller sets `reserved`. When all are taken the
// count doubles, 16 to 32 and so on up to 256, and the first new index is returned. Growing may
// move the Channel array, so references into it must be taken after this call.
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

// Decodes a clip on first use and keeps the result until ForgetClip. A failure is remembered, so a
// broken file is reported once and not on every shot. StreamOf shares that failed set.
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

Mix_Music* StreamOf(const AudioClip& clip) {
  State& s = S();
  if (auto it = s.streams.find(&clip); it != s.streams.end()) return it->second;
  if (s.failed.count(&clip)) return nullptr;
  Mix_Music* music = Mix_LoadMUS(clip.path().c_str());
  if (!music) {
    s.failed.insert(&clip);
    Scene::ReportError("audio: cannot stream " + clip.path() + ": " + Mix_GetError());
    return nullptr;
  }
  s.streams[&clip] = music;
  return music;
}

// Plays a long clip as the music stream on the reserved channel `index`.
bool PlayStream(int index, Mix_Music* music, double fromSeconds, double length, bool loop) {
  State& s = S();
  Channel& c = s.channels[static_cast<size_t>(index)];
  if (fromSeconds >= length) return false;  // at the very end: nothing left to hear
  // Marked before ApplyVolume, which then sets the music volume and not the channel's. If the
  // start fails, the caller's Release uses the same mark to free the stream slot.
  c.streamed = true;
  s.streamChannel = index;
  ApplyVolume(index);
  // Like a chunk: a loop from the start repeats by itself, a start part-way plays the rest once.
  const int loops = loop && fromSeconds <= 0 ? -1 : 1;
  if (Mix_FadeInMusicPos(music, loops, 0, std::max(0.0, fromSeconds)) != 0) return false;
  if (s.paused) Mix_PauseMusic();
  return true;
}

// After voice {3, 0} is released, channel 3 moves to generation 1, so the old voice cannot stop or
// change the sound that plays there next.
bool Valid(const AudioVoice& v) {
  auto& channels = S().channels;
  return v.channel >= 0 && static_cast<size_t>(v.channel) < channels.size() &&
         channels[static_cast<size_t>(v.channel)].reserved &&
         channels[static_cast<size_t>(v.channel)].generation == v.generation;
}

}  // namespace

// Tries the device once only. After a failure, later calls return false without a new attempt or
// message.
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
    // Play computes its byte offsets from the values read back here, not from those requested
    // above.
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

// Releasing the channels makes the voices that callers hold stale, so turning silence off again
// does not bring their sounds back.
void AudioDevice::SetSilent(bool silent) {
  State& s = S();
  if (silent && s.open)
    for (size_t i = 0; i < s.channels.size(); ++i)
      if (s.channels[i].reserved) Release(static_cast<int>(i));
  s.silent = silent;
}

AudioVoice AudioDevice::Play(const AudioClip& clip, double fromSeconds, bool loop, AudioGroup group, float volume) {
  if (!Open()) return {};
  State& s = S();
  // A long clip takes the stream only while no other voice holds it. If its stream cannot be
  // opened, the clip is not decoded instead and Play returns an empty voice.
  const bool stream = clip.length() >= kStreamSeconds && s.streamChannel < 0;
  Mix_Music* music = stream ? StreamOf(clip) : nullptr;
  Mix_Chunk* chunk = music || stream ? nullptr : ChunkOf(clip);
  if (!music && !chunk) return {};
  int index = Reserve();
  if (index < 0) return {};  // every channel is taken: this one stays silent
  Channel& c = s.channels[static_cast<size_t>(index)];
  c.reserved = true;
  c.group = group;
  c.volume = volume;
  c.clip = &clip;
  if (music) {
    if (!PlayStream(index, music, fromSeconds, clip.length(), loop)) {
      Release(index);
      return {};
    }
    return {index, c.generation};
  }
  ApplyVolume(index);

  const Uint32 frameBytes = (SDL_AUDIO_BITSIZE(s.format) / 8) * static_cast<Uint32>(s.outputChannels);
  const double frames = std::max(0.0, fromSeconds) * s.frequency;
  // Counted in whole frames so that left and right do not swap, and capped at the clip's end. At
  // 44100 Hz in 16-bit stereo, 1.5 seconds is 66150 frames, or byte 264600.
  const Uint32 offset = static_cast<Uint32>(std::min<double>(frames, chunk->alen / frameBytes)) * frameBytes;
  int started;
  // A start part-way plays a view of the remaining samples once, even when `loop` is set; only a
  // start at offset 0 repeats.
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
  // SDL_mixer drops a channel's effects when its sound finishes, so each start registers Boost
  // again. It works on 16-bit samples, hence the format test. The slot's address stays valid
  // because the boost array never grows.
  if (s.format == AUDIO_S16SYS) Mix_RegisterEffect(index, Boost, nullptr, &s.boost[index]);
  // A sound started during a pause must wait as well; SetPaused(false) resumes it with the others.
  if (s.paused) Mix_Pause(index);
  return {index, c.generation};
}

void AudioDevice::Stop(AudioVoice& voice) {
  if (Valid(voice)) Release(voice.channel);
  voice = {};
}

bool AudioDevice::Streams(const AudioVoice& voice) {
  return Valid(voice) && S().channels[static_cast<size_t>(voice.channel)].streamed;
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume) {
  if (!Valid(voice)) return;
  S().channels[static_cast<size_t>(voice.channel)].volume = volume;
  ApplyVolume(voice.channel);
}

// Puts the two halves made by ApplyVolume back together: level 128 with boost 2 gives 2. Passing
// -1 reads a mixer volume without changing it.
float AudioDevice::OutputGain(const AudioVoice& voice) {
  if (!Valid(voice)) return 0;
  const bool streamed = S().channels[static_cast<size_t>(voice.channel)].streamed;
  float level = static_cast<float>(streamed ? Mix_VolumeMusic(-1) : Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
  return level * S().boost[voice.channel].load(std::memory_order_relaxed);
}

void AudioDevice::SetPaused(bool paused) {
  State& s = S();
  if (paused == s.paused) return;
  s.paused = paused;
  if (!s.open) return;
  for (size_t i = 0; i < s.channels.size(); ++i) {
    if (!s.channels[i].reserved) continue;
    if (s.channels[i].streamed) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    else paused ? Mix_Pause(static_cast<int>(i)) : Mix_Resume(static_cast<int>(i));
  }
}

// A negative gain counts as 0. Voices of the group that already play are updated at once.
void AudioDevice::SetGroupGain(AudioGroup group, float gain) {
  State& s = S();
  s.groupGain[static_cast<int>(group)] = std::max(0.0f, gain);
  if (!s.open) return;
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].reserved && s.channels[i].group == group) ApplyVolume(static_cast<int>(i));
}

float AudioDevice::groupGain(AudioGroup group) { return S().groupGain[static_cast<int>(group)]; }

// The failure mark goes too, or a new clip at the same address would inherit it.
void AudioDevice::ForgetClip(const AudioClip& clip) {
  State& s = S();
  s.failed.erase(&clip);
  auto chunk = s.chunks.find(&clip);
  auto stream = s.streams.find(&clip);
  // With nothing cached no channel can be playing this clip, since Play fills a cache before it
  // reserves one.
  if (chunk == s.chunks.end() && stream == s.streams.end()) return;
  // Voices go first: the chunk or stream freed below may still be in use by the mixer.
  for (size_t i = 0; i < s.channels.size(); ++i)
    if (s.channels[i].reserved && s.channels[i].clip == &clip) Release(static_cast<int>(i));
  if (chunk != s.chunks.end()) {
    Mix_FreeChunk(chunk->second);
    s.chunks.erase(chunk);
  }
  if (stream != s.streams.end()) {
    Mix_FreeMusic(stream->second);
    s.streams.erase(stream);
  }
}

}  // namespace engine
