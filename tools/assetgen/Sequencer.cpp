/*
 * Turns notes placed in beats into samples, adds each rendered voice to one running mix, and folds
 * that mix into a loop.
 */
#include "Sequencer.h"

#include <cmath>

#include "WavWriter.h"

namespace assetgen {

float midiToHz(int pitch) { return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f); }

float Sequencer::secondsPerBeat() const { return static_cast<float>(samplesPerBeat_) / kSampleRate; }

void Sequencer::add(const Instrument& instrument, const std::vector<Note>& notes, float gain) {
  for (const Note& n : notes) {
    const synth::Buffer voice = instrument(midiToHz(n.pitch), n.length * secondsPerBeat(), n.velocity);
    synth::mixInto(mix_, voice, static_cast<int>(std::lround(n.beat * static_cast<float>(samplesPerBeat_))), gain);
  }
}

synth::Buffer Sequencer::loop() const {
  const std::size_t length = static_cast<std::size_t>(samplesPerBeat_) * static_cast<std::size_t>(loopBeats_);
  synth::Buffer out(length, 0.0f);
  // With 441000 samples in the loop, mix sample 441010 is added to sample 10. A mix shorter than
  // the loop leaves silence at the end.
  for (std::size_t i = 0; i < mix_.size(); ++i) out[i % length] += mix_[i];
  return out;
}

}  // namespace assetgen
