/*
 * Renders short notes and checks them by measurement: zero crossings for pitch, RMS and peak for
 * level, and sample counts for length. The steps that follow rendering, which are mixing, loop
 * crossfading and conversion to 16 bits, are fed tiny hand-made arrays whose results can be worked
 * out exactly. Nothing here needs an audio device or files.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <span>

#include "platform/audio/pcm_analysis.h"

namespace velkor::platform {
namespace {

using test::Peak;
using test::Rms;
using test::ZeroCrossings;

constexpr int kRate = 44100;

// A voice at full level from the first sample to the last, so that a measurement shows the
// waveform, sweep or filter and not the envelope.
Voice Plain(Waveform wave) {
  Voice voice;
  voice.wave = wave;
  voice.envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
  return voice;
}

// Times are in seconds. The range must lie within the samples, and the result is a view that must
// not outlive them.
std::span<const float> Part(const std::vector<float>& samples, float from, float to) {
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto last = static_cast<std::size_t>(to * kRate);
  return std::span<const float>(samples).subspan(first, last - first);
}

TEST(Synth, EveryPitchedWaveformCrossesZeroTwicePerCycle) {
  for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
    const std::vector<float> samples = RenderNote(Plain(wave), {.frequency = 441.0f, .frequencyEnd = 441.0f, .gate = 1.0f}, kRate);
    ASSERT_EQ(samples.size(), 44100u);
    // 441 cycles in one second cross zero 882 times. The margin of 2 covers the first and last
    // sample.
    EXPECT_NEAR(ZeroCrossings(std::span<const float>(samples)), 882, 2) << static_cast<int>(wave);
    EXPECT_NEAR(Peak(std::span<const float>(samples)), 1.0, 0.01) << static_cast<int>(wave);
  }
}

TEST(Synth, SweepsMoveTheFrequencyFromStartToEnd) {
  struct Case {
    Sweep sweep;
    double midFrequency;  // at half the sound
  };
  // Halfway, a linear sweep is at the mean, (200 + 800) / 2 = 500 Hz, and an exponential one at
  // the geometric mean, the root of 200 × 800, which is 400 Hz.
  for (const Case& c : {Case{Sweep::Linear, 500.0}, Case{Sweep::Exponential, 400.0}}) {
    Voice voice = Plain(Waveform::Sine);
    voice.sweep = c.sweep;
    const std::vector<float> samples = RenderNote(voice, {.frequency = 200.0f, .frequencyEnd = 800.0f, .gate = 2.0f}, kRate);
    // Crossings over 0.2 s around a time give twice the frequency there × 0.2.
    const auto FrequencyAt = [&](float time) { return ZeroCrossings(Part(samples, time - 0.1f, time + 0.1f)) / 0.4; };
    // 0.1 s is 5% of the 2 s sweep. Linear gives 200 + 0.05 × 600 = 230 Hz, and exponential 200 ×
    // 4^0.05, about 214 Hz.
    EXPECT_NEAR(FrequencyAt(0.1f), 200.0 * (c.sweep == Sweep::Linear ? 1.15 : 1.07), 25.0);
    EXPECT_NEAR(FrequencyAt(1.0f), c.midFrequency, 15.0);
    EXPECT_NEAR(FrequencyAt(1.9f), 800.0 * (c.sweep == Sweep::Linear ? 0.96 : 0.93), 30.0);
  }
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleasesFromTheLevelReached) {
  const Envelope envelope{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
  struct Case {
    float time;
    float gate;
    float level;
  };
  // At 0.2 s the decay from 1 to 0.5 is half done, giving 0.75. At 1.2 s, half of the 0.4 s
  // release has passed, so 0.5 has fallen to 0.25.
  const Case cases[] = {
      {0.0f, 1.0f, 0.0f},    {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},  {0.2f, 1.0f, 0.75f},
      {0.5f, 1.0f, 0.5f},    {1.2f, 1.0f, 0.25f}, {1.4f, 1.0f, 0.0f},  {2.0f, 1.0f, 0.0f},
      // Released during the attack: from the level reached, 0.5.
      {0.05f, 0.05f, 0.5f},  {0.25f, 0.05f, 0.25f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(envelope.Level(c.time, c.gate), c.level, 1e-5f) << c.time << " gate " << c.gate;
  }
}

TEST(Synth, NoteLastsForItsGateAndRelease) {
  Voice voice = Plain(Waveform::Sine);
  voice.envelope.release = 0.25f;
  // (0.5 + 0.25) s × 44100 = 33075 samples.
  EXPECT_EQ(RenderNote(voice, {.frequency = 100.0f, .frequencyEnd = 100.0f, .gate = 0.5f}, kRate).size(), 33075u);
}

TEST(Synth, FiltersPassTheirBandAndCutTheOther) {
  struct Case {
    FilterType type;
    float cutoff;
    float frequency;
    bool passes;
  };
  const Case cases[] = {
      {FilterType::LowPass, 500.0f, 100.0f, true},    {FilterType::LowPass, 500.0f, 8000.0f, false},
      {FilterType::HighPass, 4000.0f, 100.0f, false}, {FilterType::HighPass, 4000.0f, 12000.0f, true},
      {FilterType::BandPass, 1000.0f, 1000.0f, true}, {FilterType::BandPass, 1000.0f, 10000.0f, false},
  };
  for (const Case& c : cases) {
    Voice voice = Plain(Waveform::Sine);
    voice.filter = {.type = c.type, .cutoff = c.cutoff, .cutoffEnd = c.cutoff, .resonance = 0.707f};
    const std::vector<float> samples = RenderNote(voice, {.frequency = c.frequency, .frequencyEnd = c.frequency, .gate = 0.5f}, kRate);
    // A full sine has an RMS of the root of 0.5, so an untouched tone gives a gain of 1. The first
    // 0.1 s is skipped to let the filter settle.
    const double gain = Rms(Part(samples, 0.1f, 0.5f)) / std::sqrt(0.5);
    if (c.passes) {
      EXPECT_GT(gain, 0.8) << static_cast<int>(c.type) << " at " << c.frequency;
    } else {
      EXPECT_LT(gain, 0.15) << static_cast<int>(c.type) << " at " << c.frequency;
    }
  }
}

TEST(Synth, NoiseRepeatsPerSeedAndHoldsEachValueForOneCycleAtAFrequency) {
  const Voice noise = Plain(Waveform::Noise);
  Voice other = noise;
  other.seed = 2;
  const Note white{.frequency = 0.0f, .frequencyEnd = 0.0f, .gate = 0.2f};
  const std::vector<float> first = RenderNote(noise, white, kRate);
  EXPECT_EQ(first, RenderNote(noise, white, kRate));
  EXPECT_NE(first, RenderNote(other, white, kRate));

  const std::vector<float> held = RenderNote(noise, {.frequency = 441.0f, .frequencyEnd = 441.0f, .gate = 1.0f}, kRate);
  int changes = 0;
  // One new value for each of the 441 cycles, so it is held for 100 samples.
  for (std::size_t i = 1; i < held.size(); ++i) changes += held[i] != held[i - 1] ? 1 : 0;
  EXPECT_NEAR(changes, 441, 1);
}

TEST(Synth, MixingAddsAtAnOffsetAndWrapsOnlyWhenAsked) {
  const std::vector<float> source{1.0f, 2.0f, 3.0f};
  std::vector<float> cut(4, 0.0f);
  // Only two of the three samples fit from offset 2. The third is dropped.
  MixInto(cut, source, 2, 0.5f, false);
  EXPECT_EQ(cut, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
  // An offset at the very end adds nothing.
  MixInto(cut, source, 4, 1.0f, false);
  EXPECT_EQ(cut, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
  std::vector<float> wrapped(4, 1.0f);
  MixInto(wrapped, source, 2, 0.5f, true);
  // The third sample wraps to index 0: 1 + 0.5 × 3 = 2.5.
  EXPECT_EQ(wrapped, (std::vector<float>{2.5f, 1.0f, 1.5f, 2.0f}));
  // Longer than the target: round more than once.
  std::vector<float> twice(2, 0.0f);
  MixInto(twice, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 1, 1.0f, true);
  // From offset 1, index 1 collects 1 + 3 + 5 = 9 and index 0 collects 2 + 4 = 6.
  EXPECT_EQ(twice, (std::vector<float>{6.0f, 9.0f}));
}

TEST(Synth, CrossfadeMakesTheEndRunOnIntoTheStart) {
  // A ramp 0, 1, 2, … rendered 4 samples past the loop length of 10.
  std::vector<float> samples(14);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
  CrossfadeLoop(samples, 10, 4);
  ASSERT_EQ(samples.size(), 10u);
  // Sample 0 is what followed sample 9; the fade then reaches the original start.
  EXPECT_FLOAT_EQ(samples[0], 10.0f);
  // Two of the four fade samples in, the start and the tail weigh the same: 7.
  EXPECT_FLOAT_EQ(samples[2], 0.5f * 2.0f + 0.5f * 12.0f);
  // The first sample past the fade is unchanged.
  EXPECT_FLOAT_EQ(samples[4], 4.0f);
  EXPECT_FLOAT_EQ(samples[9], 9.0f);
}

TEST(Synth, Pcm16ClampsAndScales) {
  // Full scale is 32767 both ways, so -32768 isn't produced. 0.5 gives 16383.5, rounded to 16384,
  // and values beyond ±1 are clamped instead of wrapping round.
  EXPECT_EQ(ToPcm16({-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 3.0f}),
            (std::vector<std::int16_t>{-32767, -32767, 0, 16384, 32767, 32767}));
}

}  // namespace
}  // namespace velkor::platform
