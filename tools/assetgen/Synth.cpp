/*
 * Supplies the building blocks for synthesised sound: sources that yield one sample per call,
 * envelopes that turn a time into a gain, filters, and operations on whole buffers. A per-sample
 * function handed to render can combine the first three, and the resulting buffer can then be
 * mixed, levelled and faded. Oscillators, brown noise and filters carry state from one call to the
 * next, so each voice needs its own instance, called once per sample in time order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "WavWriter.h"

namespace assetgen::synth {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDt = 1.0f / kSampleRate;
}  // namespace

int sampleCount(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

float waveAt(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0f * kPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Triangle:
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
  }
  return 0;
}

float Oscillator::next(float frequency) {
  const float v = waveAt(wave_, static_cast<float>(phase_));
  phase_ += static_cast<double>(frequency) / kSampleRate;
  // Keeps only the fraction, so the phase stays in the [0, 1) that waveAt expects; 0.98 plus 0.05
  // becomes 0.03.
  phase_ -= std::floor(phase_);
  return v;
}

float Noise::brown() {
  brown_ = std::clamp(brown_ * 0.995f + white() * 0.06f, -1.0f, 1.0f);
  return brown_ * 3.0f;
}

float attackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float adsr(float t, float held, float attack, float decay, float sustain, float release) {
  auto level = [&](float u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return level(t);
  const float r = (t - held) / release;
  // A note let go during the attack fades from the level it had reached: with attack 0.1 and held
  // 0.05, the release starts at 0.5 rather than at sustain.
  return r >= 1.0f ? 0.0f : level(held) * (1.0f - r);
}

float OnePole::lowpass(float x, float cutoff) {
  const float k = 1.0f - std::exp(-2.0f * kPi * cutoff * kDt);
  low_ += k * (x - low_);
  return low_;
}

float OnePole::highpass(float x, float cutoff) { return x - lowpass(x, cutoff); }

float Biquad::run(float x, float b0, float b1, float b2, float a0, float a1, float a2) {
  const float y = (b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float Biquad::lowpass(float x, float cutoff, float q) {
  // The cap of 0.45 times the sample rate, 9922.5 Hz, holds w below pi, so for positive cutoff and
  // q both sin(w) and alpha stay positive.
  const float w = 2.0f * kPi * std::min(cutoff, kSampleRate * 0.45f) * kDt;
  const float alpha = std::sin(w) / (2.0f * q), cw = std::cos(w);
  return run(x, (1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

float Biquad::bandpass(float x, float centre, float q) {
  const float w = 2.0f * kPi * std::min(centre, kSampleRate * 0.45f) * kDt;
  const float alpha = std::sin(w) / (2.0f * q), cw = std::cos(w);
  return run(x, alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

void mixInto(Buffer& dst, const Buffer& src, int offset, float gain) {
  if (offset < 0) return;
  const std::size_t end = static_cast<std::size_t>(offset) + src.size();
  if (dst.size() < end) dst.resize(end, 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[static_cast<std::size_t>(offset) + i] += src[i] * gain;
}

void normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::abs(s));
  // A silent or empty buffer has no peak to scale by and is left as it is.
  if (m <= 0) return;
  for (float& s : b) s *= peak / m;
}

void declick(Buffer& b, float seconds) {
  // Half the length at most, so the two ramps never overlap; the default 0.004 s gives 88 samples.
  const std::size_t n = std::min(b.size() / 2, static_cast<std::size_t>(sampleCount(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    b[i] *= g;
    b[b.size() - 1 - i] *= g;
  }
}

void softClip(Buffer& b, float drive) {
  const float norm = std::tanh(drive);
  for (float& s : b) s = std::tanh(s * drive) / norm;
}

Buffer render(float seconds, const std::function<float(float t)>& sample) {
  Buffer b(static_cast<std::size_t>(sampleCount(seconds)));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = sample(static_cast<float>(i) * kDt);
  return b;
}

}  // namespace assetgen::synth
