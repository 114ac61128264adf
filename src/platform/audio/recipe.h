#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/enum_names.h"

// Recipes of clips and music tracks, read from the JSON files of the audio folder
// (formats in docs/DATA.md). A bad file throws DataError naming the file, the JSON
// path and what was expected.
namespace velkor::platform {

// The names recipes give waveforms, sweeps and filters.
template <>
struct EnumMembers<Waveform> {
  static constexpr std::string_view expected = "one of noise, saw, sine, square, triangle";
  static constexpr std::array<std::pair<Waveform, std::string_view>, 5> values{{
      {Waveform::Sine, "sine"},
      {Waveform::Square, "square"},
      {Waveform::Saw, "saw"},
      {Waveform::Triangle, "triangle"},
      {Waveform::Noise, "noise"},
  }};
};

template <>
struct EnumMembers<Sweep> {
  static constexpr std::string_view expected = "one of exponential, linear";
  static constexpr std::array<std::pair<Sweep, std::string_view>, 2> values{{
      {Sweep::Linear, "linear"},
      {Sweep::Exponential, "exponential"},
  }};
};

// No name for FilterType::None: a recipe's filter always filters.
template <>
struct EnumMembers<FilterType> {
  static constexpr std::string_view expected = "one of bandpass, highpass, lowpass";
  static constexpr std::array<std::pair<FilterType, std::string_view>, 3> values{{
      {FilterType::LowPass, "lowpass"},
      {FilterType::HighPass, "highpass"},
      {FilterType::BandPass, "bandpass"},
  }};
};

// One voice of a clip, sounding once from `start` seconds.
struct ClipLayer {
  Voice voice;
  Note note;
  float start = 0.0f;
};

// A looping clip renders this much past its end and blends it into its start.
inline constexpr float kLoopCrossfadeSeconds = 0.05f;

struct ClipRecipe {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  float gain = 1.0f;
  std::vector<ClipLayer> layers;
};

// A voice of a track: notes give its pitch; "x" steps play it at `frequency`. Its
// frequency ends the note at `sweepRatio` times the start.
struct Instrument {
  Voice voice;
  float frequency = 0.0f;
  float sweepRatio = 1.0f;
};

// One note of the sequence, in steps from the start of the track.
struct SequencedNote {
  int instrument = 0;
  int step = 0;
  int steps = 1;
  float frequency = 0.0f;
};

// A step-sequenced track, its patterns already laid out in playing order.
struct TrackRecipe {
  std::string name;
  float stepSeconds = 0.125f;
  int totalSteps = 0;
  float gain = 1.0f;
  std::vector<Instrument> instruments;
  std::vector<SequencedNote> notes;
};

ClipRecipe LoadClipRecipe(const std::filesystem::path& file);
TrackRecipe LoadTrackRecipe(const std::filesystem::path& file);

// Frequency in Hz of a note name such as "A4" (440), "C#3" or "Eb2", moved by
// `transpose` semitones; 0 when the name is not a note.
float NoteFrequency(std::string_view name, int transpose);

}  // namespace velkor::platform
