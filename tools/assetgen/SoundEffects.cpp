/*
 * Synthesises the game's short sounds and passes each to the sink with its path and description.
 * Sounds are layered from oscillators and noise shaped by envelopes, either in one render pass or
 * as separate pieces placed with mixInto. Some are then soft clipped, and each is normalised to a
 * chosen peak before declick runs last. Noise generators use fixed seeds and are local to a call,
 * so sounds do not affect one another.
 */
#include "SoundEffects.h"

#include <cmath>

#include "Synth.h"

namespace assetgen {

namespace {

using namespace synth;

// A gunshot: a noise crack through a closing low-pass plus a falling thump.
Buffer shot(std::uint64_t seed, float length, float crackCutoff, float crackDecay, float thumpFrom, float thumpDecay,
            float bodyGain) {
  Noise noise(seed);
  Biquad filter;
  OnePole hp;
  Oscillator thump(Wave::Sine);
  Buffer b = render(length, [&](float t) {
    // For the pistol the cutoff starts at 7300 Hz and is near 2875 after 0.0525 seconds, one and a
    // half times its crack decay.
    const float cutoff = 300.0f + crackCutoff * std::exp(-t / (crackDecay * 1.5f));
    const float crack = filter.lowpass(noise.white(), cutoff, 0.9f) * attackDecay(t, 0.001f, crackDecay);
    const float tail = hp.highpass(noise.brown(), 120.0f) * attackDecay(t, 0.004f, crackDecay * 3.0f) * 0.35f;
    const float body = thump.next(45.0f + thumpFrom * std::exp(-t / 0.03f)) * attackDecay(t, 0.002f, thumpDecay);
    return crack + tail + body * bodyGain;
  });
  // Clipping depends on the level of the layers, so it comes before normalising, which then sets
  // the peak to 0.9.
  softClip(b, 1.6f);
  normalize(b, 0.9f);
  declick(b);
  return b;
}

Buffer shell() {
  Buffer out;
  // Each pair is a start time in seconds and a gain. The gaps shrink from 0.11 to 0.08 while the
  // gain falls, like a casing losing height.
  const float bounces[3][2] = {{0.0f, 1.0f}, {0.11f, 0.55f}, {0.19f, 0.3f}};
  for (int i = 0; i < 3; ++i) {
    Oscillator a(Wave::Sine), b(Wave::Sine), c(Wave::Sine);
    const float shift = 1.0f + 0.03f * static_cast<float>(i);
    Buffer clink = render(0.09f, [&](float t) {
      const float env = attackDecay(t, 0.0005f, 0.018f);
      // At 3150, 4730 and 6420 Hz the partials are not whole multiples of the lowest, which gives
      // a metallic ring. shift raises each bounce by another 3 percent.
      return (a.next(3150.0f * shift) + 0.7f * b.next(4730.0f * shift) + 0.4f * c.next(6420.0f * shift)) * env;
    });
    mixInto(out, clink, sampleCount(bounces[i][0]), bounces[i][1]);
  }
  normalize(out, 0.6f);
  declick(out);
  return out;
}

Buffer swing() {
  Noise noise(31);
  Biquad band;
  Buffer b = render(0.28f, [&](float t) {
    const float u = t / 0.28f;
    // Over the 0.28 seconds the band sweeps from 500 Hz up to 2300 at the middle and back, and the
    // squared envelope peaks at the same moment.
    const float centre = 500.0f + 1800.0f * std::sin(3.14159f * u);
    const float env = std::sin(3.14159f * u);
    return band.bandpass(noise.white(), centre, 1.6f) * env * env;
  });
  normalize(b, 0.7f);
  declick(b);
  return b;
}

Buffer punch() {
  Noise noise(37);
  OnePole lp;
  Oscillator thump(Wave::Sine);
  Buffer b = render(0.16f, [&](float t) {
    const float body = thump.next(60.0f + 110.0f * std::exp(-t / 0.02f)) * attackDecay(t, 0.001f, 0.045f);
    const float slap = lp.lowpass(noise.white(), 2500.0f) * attackDecay(t, 0.0005f, 0.012f);
    return body + slap * 0.8f;
  });
  softClip(b, 2.0f);
  normalize(b, 0.85f);
  declick(b);
  return b;
}

// A wet crunch: low-passed noise bursts over a falling growl.
Buffer kill(std::uint64_t seed, float pitch, float length) {
  Noise noise(seed);
  Biquad lp;
  Oscillator growl(Wave::Saw);
  OnePole smooth;
  Buffer b = render(length, [&](float t) {
    const float u = t / length;
    // The seed also sets the flutter rate: 81, 82 and 83 leave 4, 5 and 6 after division by 7,
    // giving 22, 23 and 24 Hz. The burst swings between 0.2 and 1, so the noise dips without
    // stopping.
    const float burst = 0.6f + 0.4f * std::sin(t * 2.0f * 3.14159f * (18.0f + static_cast<float>(seed % 7)));
    const float crunch = lp.lowpass(noise.white(), 900.0f + 2200.0f * (1.0f - u), 1.2f) * burst;
    const float tone = smooth.lowpass(growl.next(pitch * (1.0f - 0.55f * u)), 800.0f);
    return (crunch + tone * 0.7f) * attackDecay(t, 0.003f, length * 0.35f);
  });
  softClip(b, 2.5f);
  normalize(b, 0.85f);
  declick(b);
  return b;
}

Buffer glassBreak() {
  Prng rng(53);
  // The last ping starts before 0.55 seconds and lasts 0.12, so the pings and the 0.35 second
  // crash fit within the 0.9 allotted.
  Buffer out(static_cast<std::size_t>(sampleCount(0.9f)), 0.0f);
  Noise noise(54);
  OnePole hp;
  Buffer crash =
      render(0.35f, [&](float t) { return hp.highpass(noise.white(), 2500.0f) * attackDecay(t, 0.001f, 0.07f); });
  mixInto(out, crash, 0, 0.8f);
  for (int i = 0; i < 28; ++i) {
    // Multiplying two random draws bunches the pings near the start, and the gain below shrinks
    // for later ones, by half at 0.5 seconds.
    const float start = rng.range(0.0f, 0.55f) * rng.unit();
    const float freq = rng.range(2200.0f, 7500.0f);
    const float gain = rng.range(0.15f, 0.45f) * (1.0f - start);
    Oscillator o(Wave::Sine, rng.unit());
    Buffer ping = render(0.12f, [&](float t) { return o.next(freq) * attackDecay(t, 0.0005f, 0.025f); });
    mixInto(out, ping, sampleCount(start), gain);
  }
  normalize(out, 0.8f);
  declick(out);
  return out;
}

Buffer explosion() {
  Noise noise(61);
  Biquad lp;
  Oscillator sub(Wave::Sine);
  Buffer b = render(1.8f, [&](float t) {
    // The noise filter closes from 3680 Hz towards 180 while the boom drops from 100 Hz towards
    // 30, so the blast turns into a low rumble.
    const float cutoff = 180.0f + 3500.0f * std::exp(-t / 0.12f);
    const float rumble = lp.lowpass(noise.white() * 0.5f + noise.brown() * 0.5f, cutoff, 0.8f);
    const float boom = sub.next(30.0f + 70.0f * std::exp(-t / 0.15f)) * attackDecay(t, 0.004f, 0.35f);
    return rumble * attackDecay(t, 0.003f, 0.45f) + boom * 0.9f;
  });
  softClip(b, 2.2f);
  normalize(b, 0.95f);
  declick(b, 0.01f);
  return b;
}

Buffer beep(Wave wave, float freq, float length, float decay, float peak) {
  Oscillator o(wave);
  OnePole lp;
  Buffer b = render(length, [&](float t) { return lp.lowpass(o.next(freq), 5000.0f) * attackDecay(t, 0.002f, decay); });
  normalize(b, peak);
  declick(b, 0.002f);
  return b;
}

Buffer notes(Wave wave, const std::vector<float>& freqs, float step, float decay, float peak) {
  Buffer out;
  for (std::size_t i = 0; i < freqs.size(); ++i) {
    const bool last = i + 1 == freqs.size();
    // Notes before the last run for 1.4 steps and so overlap the next; the last gets five decays
    // to ring out. With a step of 0.07 and a decay of 0.06 that is 0.098 and 0.3 seconds.
    mixInto(out, beep(wave, freqs[i], last ? decay * 5 : step * 1.4f, decay, 1.0f),
            sampleCount(step * static_cast<float>(i)), 0.6f);
  }
  normalize(out, peak);
  declick(out, 0.002f);
  return out;
}

Buffer uiClick() {
  Noise noise(71);
  Oscillator o(Wave::Triangle);
  Buffer b = render(0.04f, [&](float t) {
    // The pitch falls from 1800 Hz to 1480 over 0.04 seconds. It would reach zero at 0.225, which
    // limits how long this sound could be made.
    return (o.next(1800.0f - 8000.0f * t) * 0.7f + noise.white() * 0.3f) * attackDecay(t, 0.0005f, 0.008f);
  });
  normalize(b, 0.6f);
  declick(b, 0.001f);
  return b;
}

// A bullet or blow landing on an enemy: a short dull thud with a wet slap.
Buffer enemyHit() {
  Noise noise(91);
  Biquad band;
  Oscillator thud(Wave::Sine);
  Buffer b = render(0.14f, [&](float t) {
    const float body = thud.next(90.0f + 160.0f * std::exp(-t / 0.015f)) * attackDecay(t, 0.001f, 0.04f);
    const float slap = band.bandpass(noise.white(), 1400.0f, 1.2f) * attackDecay(t, 0.0005f, 0.02f);
    return body + slap * 1.2f;
  });
  softClip(b, 1.8f);
  normalize(b, 0.8f);
  declick(b);
  return b;
}

// The player going down: a low falling groan over a closing noise thump.
Buffer playerDeath() {
  Noise noise(93);
  OnePole lp;
  Oscillator groan(Wave::Saw), sub(Wave::Sine);
  Buffer b = render(0.9f, [&](float t) {
    const float pitch = 160.0f * std::exp(-t / 0.6f) + 55.0f;
    const float tone = lp.lowpass(groan.next(pitch) * 0.6f + sub.next(pitch * 0.5f), 900.0f - 600.0f * t);
    const float thump = noise.brown() * attackDecay(t, 0.002f, 0.08f);
    // The 0.5 second hold and 0.35 second release end at 0.85, inside the 0.9 second buffer, so
    // the groan is not cut off.
    return tone * adsr(t, 0.5f, 0.02f, 0.2f, 0.7f, 0.35f) + thump * 0.8f;
  });
  softClip(b, 1.5f);
  normalize(b, 0.85f);
  declick(b);
  return b;
}

}  // namespace

void generateSoundEffects(AssetSink& sink) {
  sink.wav("audio/shot_pistol.wav", shot(11, 0.35f, 7000.0f, 0.035f, 140.0f, 0.06f, 0.8f), "pistol shot");
  sink.wav("audio/shot_rifle.wav", shot(12, 0.3f, 9000.0f, 0.025f, 110.0f, 0.045f, 0.6f), "rifle shot");
  sink.wav("audio/shot_shotgun.wav", shot(13, 0.6f, 5000.0f, 0.06f, 100.0f, 0.12f, 1.1f), "shotgun blast");
  sink.wav("audio/shell.wav", shell(), "shell casing bouncing on the floor");
  sink.wav("audio/swing.wav", swing(), "melee swing swish");
  sink.wav("audio/punch.wav", punch(), "punch hit");
  sink.wav("audio/kill_0.wav", kill(81, 180.0f, 0.35f), "kill sound 1");
  sink.wav("audio/kill_1.wav", kill(82, 140.0f, 0.45f), "kill sound 2");
  sink.wav("audio/kill_2.wav", kill(83, 220.0f, 0.3f), "kill sound 3");
  sink.wav("audio/glass_break.wav", glassBreak(), "glass breaking");
  sink.wav("audio/explosion.wav", explosion(), "bomb explosion");
  sink.wav("audio/bomb_tick.wav", beep(Wave::Square, 1250.0f, 0.07f, 0.015f, 0.5f), "bomb timer tick");
  sink.wav("audio/enemy_hit.wav", enemyHit(), "a hit landing on an enemy");
  sink.wav("audio/player_death.wav", playerDeath(), "the player's death");
  sink.wav("audio/ui_click.wav", uiClick(), "UI button click");
  sink.wav("audio/ui_success.wav", notes(Wave::Triangle, {523.25f, 659.26f, 783.99f, 1046.5f}, 0.07f, 0.06f, 0.6f),
           "UI success (purchase)");
  sink.wav("audio/ui_failure.wav", notes(Wave::Square, {233.08f, 174.61f}, 0.12f, 0.08f, 0.45f),
           "UI failure (refused)");
  sink.wav("audio/dialogue_blip.wav", beep(Wave::Square, 740.0f, 0.05f, 0.018f, 0.35f), "dialogue text blip");
}

}  // namespace assetgen
