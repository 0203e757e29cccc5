#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Prng.h"

namespace assetgen::synth {

// Mono samples at kSampleRate (WavWriter.h), nominally in -1..1.
using Buffer = std::vector<float>;

int sampleCount(float seconds);

enum class Wave { Sine, Square, Saw, Triangle };

// One period of a waveform; phase in [0, 1).
float waveAt(Wave wave, float phase);

// An oscillator that keeps its phase, so the pitch may change every sample
// without clicks.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float phase = 0) : wave_(wave), phase_(phase) {}
  float next(float frequency);

 private:
  Wave wave_;
  double phase_;
};

// White and brown noise from the fixed-seed generator.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : rng_(seed) {}
  float white() { return rng_.bipolar(); }
  float brown();

 private:
  Prng rng_;
  float brown_ = 0;
};

// Linear attack then exponential decay (time constant `decay`); t in seconds.
float attackDecay(float t, float attack, float decay);
// Attack, decay to sustain, release after `held` seconds.
float adsr(float t, float held, float attack, float decay, float sustain, float release);

// One-pole filters: cheap, gentle slopes, stable for any cutoff.
class OnePole {
 public:
  float lowpass(float x, float cutoff);
  float highpass(float x, float cutoff);

 private:
  float low_ = 0;
};

// Second-order filter (the usual audio-cookbook forms), coefficients set per
// call so the cutoff may sweep.
class Biquad {
 public:
  float lowpass(float x, float cutoff, float q);
  float bandpass(float x, float centre, float q);

 private:
  float run(float x, float b0, float b1, float b2, float a0, float a1, float a2);
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `src` times `gain` into `dst` from sample `offset`, growing `dst` as needed.
void mixInto(Buffer& dst, const Buffer& src, int offset, float gain = 1.0f);
// Scales so the largest magnitude equals `peak`.
void normalize(Buffer& b, float peak);
// Short linear ramps at both ends so a one-shot starts and stops without a click.
void declick(Buffer& b, float seconds = 0.004f);
// Soft saturation keeping the result inside -1..1.
void softClip(Buffer& b, float drive);

// Renders `seconds` of a per-sample function of time.
Buffer render(float seconds, const std::function<float(float t)>& sample);

}  // namespace assetgen::synth
