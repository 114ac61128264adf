#pragma once

#include <cstdint>
#include <vector>

// The synthesiser: one voice is an oscillator shaped by an envelope and a filter,
// with its frequency swept over the sound. Voices render to float PCM in −1 … 1.
namespace velkor::platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class Sweep { Linear, Exponential };
enum class FilterType { None, LowPass, HighPass, BandPass };

// Attack, decay and release in seconds; sustain is the level held after the decay.
// The release starts when the gate closes, from the level reached by then.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;

  float Level(float time, float gate) const;
};

// A state-variable filter whose cutoff moves from `cutoff` to `cutoffEnd` over the
// sound.
struct Filter {
  FilterType type = FilterType::None;
  float cutoff = 1000.0f;
  float cutoffEnd = 1000.0f;
  float resonance = 0.707f;  // the filter's Q
};

// How a voice sounds, whatever note it plays.
struct Voice {
  Waveform wave = Waveform::Sine;
  float duty = 0.5f;  // share of the cycle a square wave is high
  float volume = 1.0f;
  Sweep sweep = Sweep::Exponential;
  Envelope envelope;
  Filter filter;
  std::uint32_t seed = 1;  // noise sequence
};

// One sounding of a voice: frequency at the start and at the end, and how long the
// gate is held. Noise at frequency 0 is white; above 0 it holds each value for one
// cycle.
struct Note {
  float frequency = 440.0f;
  float frequencyEnd = 440.0f;
  float gate = 0.1f;
};

// The note rendered for its gate and its release.
std::vector<float> RenderNote(const Voice& voice, const Note& note, int sampleRate);

// Adds `source` × gain into `target` from sample `offset`; with `wrap`, what runs past
// the end continues from the start, so a loop carries its tails round.
void MixInto(std::vector<float>& target, const std::vector<float>& source, std::size_t offset,
             float gain, bool wrap);

// Blends the `fade` samples past `length` into the first `fade` samples and cuts the
// buffer to `length`, so its end runs on into its start without a jump.
void CrossfadeLoop(std::vector<float>& samples, std::size_t length, std::size_t fade);

// Clamps to −1 … 1 and scales to 16 bits.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace velkor::platform
