/*
 * Synthesises two looping music tracks and passes them to the sink. Small instrument functions
 * each turn a frequency, a held time and a velocity into one voice; the theme functions write note
 * lists in beats, and a Sequencer calls the instruments and mixes the voices at a gain per part.
 * Oscillators, filters and noise are created inside each voice, so notes share no state. The mix
 * is folded into a loop before it is clipped and normalised.
 */
#include "Music.h"

#include <cmath>

#include "Sequencer.h"
#include "Synth.h"

namespace assetgen {

namespace {

using namespace synth;

Buffer pad(float freq, float seconds, float velocity) {
  Oscillator a(Wave::Saw, 0.0f), b(Wave::Saw, 0.33f), c(Wave::Saw, 0.66f);
  Biquad lp;
  const float release = 0.8f;
  // The extra release time leaves room for the fade after the held part; without it the voice
  // would be cut off.
  return render(seconds + release, [&](float t) {
    // The outer two saws sit 0.6 percent below and above the note, so at 220 Hz they run at about
    // 218.7 and 221.3 and beat slowly against the middle one.
    const float v = a.next(freq * 0.994f) + b.next(freq) + c.next(freq * 1.006f);
    return lp.lowpass(v, 900.0f, 0.7f) * adsr(t, seconds, 0.35f, 0.6f, 0.7f, release) * velocity * 0.33f;
  });
}

Buffer pluck(float freq, float seconds, float velocity) {
  Oscillator tri(Wave::Triangle), sq(Wave::Square);
  OnePole lp;
  return render(seconds + 0.4f, [&](float t) {
    const float v = tri.next(freq) * 0.8f + sq.next(freq * 2.0f) * 0.12f;
    return lp.lowpass(v, 3000.0f) * attackDecay(t, 0.003f, 0.18f) * velocity;
  });
}

Buffer bass(float freq, float seconds, float velocity) {
  Oscillator saw(Wave::Saw), sub(Wave::Sine);
  Biquad lp;
  const float release = 0.05f;
  return render(seconds + release, [&](float t) {
    // The filter opens with velocity and closes with a 0.07 second time constant: at velocity 1 it
    // falls from 1620 Hz to about 735 after 0.07 seconds, so harder notes are brighter as well as
    // louder.
    const float cutoff = 220.0f + 1400.0f * std::exp(-t / 0.07f) * velocity;
    const float v = lp.lowpass(saw.next(freq), cutoff, 1.4f) + sub.next(freq) * 0.5f;
    return v * adsr(t, seconds, 0.004f, 0.12f, 0.6f, release) * velocity;
  });
}

Buffer lead(float freq, float seconds, float velocity) {
  Oscillator sq(Wave::Square), vib(Wave::Sine);
  Biquad lp;
  const float release = 0.12f;
  return render(seconds + release, [&](float t) {
    // Vibrato depth grows over the first third of a second, so a note starts at a steady pitch.
    const float wobble = 1.0f + 0.006f * vib.next(5.5f) * std::min(1.0f, t * 3.0f);
    return lp.lowpass(sq.next(freq * wobble), 2200.0f, 0.9f) * adsr(t, seconds, 0.01f, 0.15f, 0.5f, release) * velocity;
  });
}

// Frequency and length are unnamed because the drum has one fixed pitch sweep, from 178 Hz towards
// 48; the parameters stay so that it fits Instrument.
Buffer kick(float, float, float velocity) {
  Oscillator o(Wave::Sine);
  return render(0.3f, [&](float t) {
    return o.next(48.0f + 130.0f * std::exp(-t / 0.025f)) * attackDecay(t, 0.001f, 0.11f) * velocity;
  });
}

Buffer snare(float, float, float velocity) {
  Noise noise(901);
  OnePole hp;
  Oscillator tone(Wave::Triangle);
  return render(0.25f, [&](float t) {
    const float n = hp.highpass(noise.white(), 1200.0f) * attackDecay(t, 0.001f, 0.07f);
    return (n * 0.8f + tone.next(190.0f) * attackDecay(t, 0.001f, 0.04f) * 0.5f) * velocity;
  });
}

Buffer hat(float, float seconds, float velocity) {
  Noise noise(902);
  OnePole hp1, hp2;
  const float decay = seconds > 0.2f ? 0.07f : 0.018f;
  return render(decay * 6.0f, [&](float t) {
    return hp2.highpass(hp1.highpass(noise.white(), 6000.0f), 6000.0f) * attackDecay(t, 0.0005f, decay) * velocity;
  });
}

// Chord tones (MIDI) for a root and minor/major quality.
std::vector<int> triad(int root, bool minor) { return {root, root + (minor ? 3 : 4), root + 7}; }

Buffer menuTheme() {
  // 90 BPM, 8 bars of 4/4: Am F C G Am F Dm E.
  Sequencer seq(14700, 32);
  struct Chord {
    int root;
    bool minor;
  };
  const Chord chords[8] = {{57, true}, {53, false}, {48, false}, {55, false},
                           {57, true}, {53, false}, {50, true},  {52, false}};
  std::vector<Note> padNotes, arp, bassNotes, kicks, hats;
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = static_cast<float>(bar) * 4.0f;
    const std::vector<int> t = triad(chords[bar].root, chords[bar].minor);
    // Held for 3.6 beats, or 2.4 seconds, plus the 0.8 second release, each chord overlaps the
    // next by about half a second.
    for (int p : t) padNotes.push_back({b0, 3.6f, p, 0.8f});
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int i = 0; i < 8; ++i) {
      const int idx = pattern[i];
      // Index 3 is past the triad's end and stands for the root an octave up. For A minor, 57, 60,
      // 64, the bar plays 69, 72, 76, 81, 76, 72, 69, 76.
      const int pitch = idx == 3 ? t[0] + 12 : t[idx];
      arp.push_back({b0 + static_cast<float>(i) * 0.5f, 0.4f, pitch + 12, (i % 2 == 0) ? 0.9f : 0.6f});
    }
    bassNotes.push_back({b0, 1.8f, chords[bar].root - 24, 0.9f});
    bassNotes.push_back({b0 + 2.5f, 1.3f, chords[bar].root - 24, 0.7f});
    kicks.push_back({b0, 0.5f, 0, 0.8f});
    kicks.push_back({b0 + 2.5f, 0.5f, 0, 0.6f});
    for (int i = 0; i < 4; ++i) hats.push_back({b0 + static_cast<float>(i) + 0.5f, 0.1f, 0, 0.5f});
  }
  seq.add(pad, padNotes, 0.35f);
  seq.add(pluck, arp, 0.22f);
  seq.add(bass, bassNotes, 0.35f);
  seq.add(kick, kicks, 0.5f);
  seq.add(hat, hats, 0.12f);
  Buffer out = seq.loop();
  // Clipping follows the fold, since folded tails add to the loop's start, and normalising comes
  // last because clipping changes the peak.
  softClip(out, 1.2f);
  normalize(out, 0.8f);
  return out;
}

Buffer levelTheme() {
  // 120 BPM, 10 bars of 4/4 in D minor: Dm Dm Bb C Dm Dm Gm A Dm A.
  Sequencer seq(11025, 40);
  const int roots[10] = {38, 38, 46, 48, 38, 38, 43, 45, 38, 45};
  std::vector<Note> bassNotes, kicks, snares, hats, drone, stabs;
  for (int bar = 0; bar < 10; ++bar) {
    const float b0 = static_cast<float>(bar) * 4.0f;
    const int root = roots[bar];
    const int octave[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int i = 0; i < 8; ++i)
      bassNotes.push_back({b0 + static_cast<float>(i) * 0.5f, 0.42f, root + octave[i], i % 4 == 0 ? 1.0f : 0.75f});
    for (int i = 0; i < 4; ++i) kicks.push_back({b0 + static_cast<float>(i), 0.5f, 0, 1.0f});
    snares.push_back({b0 + 1, 0.5f, 0, 0.9f});
    snares.push_back({b0 + 3, 0.5f, 0, 0.9f});
    if (bar % 2 == 1) snares.push_back({b0 + 3.75f, 0.25f, 0, 0.5f});
    for (int i = 0; i < 16; ++i) {
      const bool open = i % 4 == 2;
      hats.push_back(
          {b0 + static_cast<float>(i) * 0.25f, open ? 0.3f : 0.1f, 0, open ? 0.8f : (i % 2 ? 0.35f : 0.55f)});
    }
    drone.push_back({b0, 3.8f, 62, 0.5f});
    drone.push_back({b0, 3.8f, 69, 0.4f});
  }
  // A nagging motif with a semitone rub, answered higher in the second half.
  const int motif[8] = {74, 75, 74, 72, 74, 77, 76, 74};
  const float motifBeats[8] = {0, 0.75f, 1.5f, 2.0f, 2.5f, 3.0f, 3.25f, 3.5f};
  for (int bar : {2, 3, 6, 7, 9}) {
    // Bars 6 and 7 play the motif 5 semitones up, from 79; in bar 9 the later -5 cancels the lift,
    // so it starts at 74 again.
    const int lift = bar >= 6 ? 5 : 0;
    for (int i = 0; i < 8; ++i)
      stabs.push_back(
          {static_cast<float>(bar) * 4.0f + motifBeats[i], 0.4f, motif[i] + lift - (bar == 9 ? 5 : 0), 0.8f});
  }
  seq.add(bass, bassNotes, 0.42f);
  seq.add(kick, kicks, 0.6f);
  seq.add(snare, snares, 0.35f);
  seq.add(hat, hats, 0.12f);
  seq.add(pad, drone, 0.25f);
  seq.add(lead, stabs, 0.16f);
  Buffer out = seq.loop();
  softClip(out, 1.4f);
  normalize(out, 0.85f);
  return out;
}

}  // namespace

void generateMusic(AssetSink& sink) {
  sink.wav("audio/music_menu.wav", menuTheme(), "menu theme, seamless loop (90 BPM, A minor)");
  sink.wav("audio/music_level.wav", levelTheme(), "level theme, seamless loop (120 BPM, D minor)");
}

}  // namespace assetgen
