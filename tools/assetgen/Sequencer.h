#pragma once

#include <functional>
#include <vector>

#include "Synth.h"

namespace assetgen {

// A note on the beat grid. `pitch` is a MIDI note number (drums ignore it).
struct Note {
  float beat;
  float length;  // in beats
  int pitch;
  float velocity = 1.0f;
};

float midiToHz(int pitch);

// Renders one voice for the given frequency, held length (seconds) and
// velocity; it may ring past the held length.
using Instrument = std::function<synth::Buffer(float frequency, float seconds, float velocity)>;

// Lays notes out on a loop of whole beats. Sound that rings past the end of
// the loop is folded back onto its start, so the loop repeats seamlessly.
class Sequencer {
 public:
  Sequencer(int samplesPerBeat, int loopBeats) : samplesPerBeat_(samplesPerBeat), loopBeats_(loopBeats) {}

  void add(const Instrument& instrument, const std::vector<Note>& notes, float gain);
  synth::Buffer loop() const;
  float secondsPerBeat() const;

 private:
  int samplesPerBeat_;
  int loopBeats_;
  synth::Buffer mix_;
};

}  // namespace assetgen
