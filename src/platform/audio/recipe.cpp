/*
 * Reads clip and track recipes from JSON into the forms the synthesiser plays. The key structs
 * mirror the files: their Fields methods bind the keys and their Validate methods state the bounds
 * and cross-references that the conversions afterwards rely on. A clip becomes a list of layers
 * with defaults filled in. A track is flattened: instrument names become indices, step texts
 * become token lists, and the order is walked once, laying each pattern's notes after the steps
 * already placed.
 */
#include "platform/audio/recipe.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "platform/scene/data_file.h"

namespace velkor::platform {
namespace {

constexpr DataKind kRecipe{.name = "sound recipe", .unknownKey = "unknown key"};

// Bounds of a recipe, so that what is synthesised stays a size to keep in memory: a
// clip's length, a track's tempo, steps per beat and transposition, and the length of
// the whole track in playing order.
constexpr float kMaxClipSeconds = 60.0f;
constexpr float kMaxTempo = 1000.0f;
constexpr int kMaxStepsPerBeat = 64;
constexpr int kMaxTranspose = 48;
constexpr double kMaxTrackSeconds = 600.0;

void AtLeastZero(const FieldCheck& check, std::string_view field, float value) {
  // Written as a negated comparison so that NaN, which compares false with everything, fails too.
  if (!(value >= 0.0f)) check.Fail(field, "expected a number of at least 0");
}

void AboveZero(const FieldCheck& check, std::string_view field, float value) {
  if (!(value > 0.0f)) check.Fail(field, "expected a number above 0");
}

// The keys of the recipe files, read into the synthesiser's types. Defaults come from
// those types.

struct EnvelopeKeys {
  Envelope envelope;

  template <class V>
  void Fields(V& v) {
    v("attack", envelope.attack);
    v("decay", envelope.decay);
    v("sustain", envelope.sustain);
    v("release", envelope.release);
  }
  void Validate(const FieldCheck& check) const {
    AtLeastZero(check, "attack", envelope.attack);
    AtLeastZero(check, "decay", envelope.decay);
    AtLeastZero(check, "sustain", envelope.sustain);
    AtLeastZero(check, "release", envelope.release);
  }
};

// The end cutoff stays optional until conversion, because its default is another key's value and
// not a constant: a cutoff of 800 with no end gives a filter that runs from 800 to 800.
struct FilterKeys {
  FilterType type = FilterType::None;
  float cutoff = 0.0f;
  std::optional<float> cutoffEnd;  // the cutoff when absent
  float resonance = Filter{}.resonance;

  template <class V>
  void Fields(V& v) {
    v("type", type, Required);
    v("cutoff", cutoff, Required);
    v("cutoffEnd", cutoffEnd);
    v("resonance", resonance);
  }
  void Validate(const FieldCheck& check) const {
    AboveZero(check, "cutoff", cutoff);
    if (cutoffEnd) AboveZero(check, "cutoffEnd", *cutoffEnd);
    AboveZero(check, "resonance", resonance);
  }
  // Filled by position, so the order here has to follow the order of Filter's members.
  Filter ToFilter() const { return {type, cutoff, cutoffEnd.value_or(cutoff), resonance}; }
};

// The keys of a voice, which a clip's layer and a track's instrument share.
struct VoiceKeys {
  // Holds the plain keys only. Its envelope and filter are read into the two members below, so it
  // is incomplete until ToVoice joins them.
  Voice voice;
  EnvelopeKeys envelope;
  std::optional<FilterKeys> filter;

  template <class V>
  void Fields(V& v) {
    v("wave", voice.wave, Required);
    v("duty", voice.duty);
    v("volume", voice.volume);
    v("sweep", voice.sweep);
    v("envelope", envelope);
    v("filter", filter);
    v("seed", voice.seed);
  }
  void Validate(const FieldCheck& check) const {
    AtLeastZero(check, "duty", voice.duty);
    AtLeastZero(check, "volume", voice.volume);
  }
  Voice ToVoice() const {
    Voice made = voice;
    made.envelope = envelope.envelope;
    // Without a filter key the voice keeps the filter it has by default.
    if (filter) made.filter = filter->ToFilter();
    return made;
  }
};

struct LayerKeys {
  VoiceKeys voice;
  std::optional<float> frequency;     // required but for noise
  std::optional<float> frequencyEnd;  // the frequency when absent
  float start = 0.0f;
  std::optional<float> gate;  // to the clip's end when absent

  template <class V>
  void Fields(V& v) {
    // Called directly, not passed to the visitor, so the voice's keys sit beside the layer's own
    // instead of in a nested object. For the same reason Validate calls the voice's checks itself.
    voice.Fields(v);
    v("frequency", frequency);
    v("frequencyEnd", frequencyEnd);
    v("start", start);
    v("gate", gate);
  }
  void Validate(const FieldCheck& check) const {
    voice.Validate(check);
    // Noise may leave the frequency out; loading then sets it to 0.
    if (!frequency && voice.voice.wave != Waveform::Noise) check.Fail("frequency", "missing");
    if (frequency) AtLeastZero(check, "frequency", *frequency);
    if (frequencyEnd) AtLeastZero(check, "frequencyEnd", *frequencyEnd);
    AtLeastZero(check, "start", start);
    if (gate) AtLeastZero(check, "gate", *gate);
  }
};

struct ClipKeys {
  float length = 0.0f;
  bool loop = false;
  float gain = 1.0f;
  std::vector<LayerKeys> layers;

  template <class V>
  void Fields(V& v) {
    v("length", length, Required);
    v("loop", loop);
    v("gain", gain);
    v("layers", layers, Required);
  }
  void Validate(const FieldCheck& check) const;
};

// Unless told otherwise a layer is held to the clip's end (past it, in a loop, by the
// crossfade).
float HeldToTheEnd(const ClipKeys& clip, float start) {
  // A layer starting at 0.5 in a clip of 2 seconds gets a gate of 1.5, plus the crossfade in a
  // loop. The result is negative when the start lies beyond that end, which Validate uses as its
  // test.
  return clip.length - start + (clip.loop ? kLoopCrossfadeSeconds : 0.0f);
}

void ClipKeys::Validate(const FieldCheck& check) const {
  if (!(length > 0.0f && length <= kMaxClipSeconds)) {
    check.Fail("length", fmt::format("expected a length above 0 and at most {:.0f} seconds", kMaxClipSeconds));
  }
  AtLeastZero(check, "gain", gain);
  if (layers.empty()) check.Fail("layers", "expected an array of layers");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Only layers without a gate are tested, since only their gate is derived from the start; one
    // with its own gate may start anywhere from 0.
    if (!layers[i].gate && HeldToTheEnd(*this, layers[i].start) < 0.0f) {
      check.Fail(fmt::format("layers/{}/start", i), "expected a start within the clip, or a gate");
    }
  }
}

struct InstrumentKeys {
  VoiceKeys voice;
  // The pitch that an "x" step plays; named notes ignore it.
  float frequency = 0.0f;
  float sweepRatio = 1.0f;

  template <class V>
  void Fields(V& v) {
    voice.Fields(v);
    v("frequency", frequency);
    v("sweepRatio", sweepRatio);
  }
  void Validate(const FieldCheck& check) const {
    voice.Validate(check);
    AtLeastZero(check, "frequency", frequency);
    AboveZero(check, "sweepRatio", sweepRatio);
  }
};

// An entry of a track's order, when it is more than a pattern name.
struct PatternPlay {
  std::string pattern;
  int transpose = 0;

  template <class V>
  void Fields(V& v) {
    v("pattern", pattern, Required);
    v("transpose", transpose);
  }
  void Validate(const FieldCheck& check) const {
    if (transpose < -kMaxTranspose || transpose > kMaxTranspose) {
      check.Fail("transpose", fmt::format("expected from -{0} to {0} semitones", kMaxTranspose));
    }
  }
};

using PatternKeys = std::map<std::string, std::string>;  // instrument name → steps

struct TrackKeys {
  float tempo = 0.0f;
  int stepsPerBeat = 4;
  float gain = 1.0f;
  std::map<std::string, InstrumentKeys> instruments;
  std::map<std::string, PatternKeys> patterns;
  std::vector<std::variant<std::string, PatternPlay>> order;

  template <class V>
  void Fields(V& v) {
    v("tempo", tempo, Required);
    v("stepsPerBeat", stepsPerBeat);
    v("gain", gain);
    v("instruments", instruments, Required);
    v("patterns", patterns, Required);
    v("order", order, Required);
  }
  void Validate(const FieldCheck& check) const;
};

// Steps of one voice in a pattern: a note name, "x" (the instrument's own pitch), "."
// (rest) or "-" (hold the previous note), separated by spaces.
std::vector<std::string> Steps(const std::string& text) {
  // Extraction skips any run of whitespace, so extra spaces or line breaks add no steps, and a
  // blank text gives an empty list.
  std::vector<std::string> steps;
  std::istringstream stream(text);
  for (std::string step; stream >> step;) steps.push_back(step);
  return steps;
}

struct Pattern {
  int steps = 0;
  std::map<int, std::vector<std::string>> voices;  // instrument index → steps
};

// Appends one playing of a pattern to the track, voice by voice, so notes are not in time order
// across voices. For "C4 - . -" from step 16 it adds a single note at step 16 lasting 2 steps: the
// first "-" lengthens it, "." ends it, and the last "-" has nothing to hold. Each voice must have
// as many steps as the pattern, which Validate demands.
void AddPatternNotes(TrackRecipe& track, const Pattern& pattern, int firstStep, int transpose) {
  for (const auto& [instrument, steps] : pattern.voices) {
    // Reset for each voice and each playing, so a "-" at the start of a pattern never extends a
    // note from the pattern before.
    bool sounding = false;  // the last note of this voice is still held
    for (int i = 0; i < pattern.steps; ++i) {
      const std::string& step = steps[static_cast<std::size_t>(i)];
      if (step == "-") {
        // The last note in the list belongs to this voice, because a voice is finished before the
        // next begins.
        if (sounding) ++track.notes.back().steps;
        continue;
      }
      sounding = false;
      if (step == ".") continue;
      const Instrument& played = track.instruments[static_cast<std::size_t>(instrument)];
      // Transposition moves named notes only; "x" keeps its pitch, whatever the order entry asks.
      const float frequency = step == "x" ? played.frequency : NoteFrequency(step, transpose);
      track.notes.push_back({instrument, firstStep + i, 1, frequency});
      sounding = true;
    }
  }
}

// An order entry as a pattern and its transposition.
PatternPlay PlayOf(const std::variant<std::string, PatternPlay>& entry) {
  if (const auto* name = std::get_if<std::string>(&entry)) return {*name, 0};
  return std::get<PatternPlay>(entry);
}

void TrackKeys::Validate(const FieldCheck& check) const {
  if (!(tempo > 0.0f && tempo <= kMaxTempo)) {
    check.Fail("tempo", fmt::format("expected a tempo above 0 and at most {:.0f}", kMaxTempo));
  }
  if (stepsPerBeat < 1 || stepsPerBeat > kMaxStepsPerBeat) {
    check.Fail("stepsPerBeat", fmt::format("expected an integer from 1 to {}", kMaxStepsPerBeat));
  }
  AtLeastZero(check, "gain", gain);
  if (instruments.empty()) check.Fail("instruments", "expected an object of instruments");
  if (patterns.empty()) check.Fail("patterns", "expected an object of patterns");
  for (const auto& [name, voices] : patterns) {
    const std::string path = "patterns/" + name;
    if (voices.empty()) check.Fail(path, "expected an object of instrument steps");
    // Zero means no voice has set the length yet. The first voice sets it and the others must
    // match: after "C4 - E4 .", a voice of "x x" fails with 4 steps expected.
    std::size_t length = 0;
    for (const auto& [instrument, steps] : voices) {
      const std::string voicePath = path + "/" + instrument;
      if (!instruments.contains(instrument)) check.Fail(voicePath, "names no instrument");
      const std::vector<std::string> parsed = Steps(steps);
      for (const std::string& step : parsed) {
        // NoteFrequency gives 0 for text that is no note and a positive number otherwise, so it
        // doubles as the syntax check.
        if (step != "-" && step != "." && step != "x" && NoteFrequency(step, 0) <= 0.0f) {
          check.Fail(voicePath, fmt::format("\"{}\" is no note, \"x\", \".\" or \"-\"", step));
        }
      }
      if (length == 0) length = parsed.size();
      // The empty test is needed on its own: an empty first voice would otherwise match the length
      // of 0.
      if (parsed.empty() || parsed.size() != length) {
        check.Fail(voicePath, fmt::format("expected {} steps like the pattern's other voices", length));
      }
    }
  }
  if (order.empty()) check.Fail("order", "expected an array of pattern names");
  std::map<std::string, std::size_t> patternSteps;
  // Any voice can stand for its pattern, as the loop above refuses patterns without voices and
  // voices of unequal length.
  for (const auto& [name, voices] : patterns) patternSteps[name] = Steps(voices.begin()->second).size();
  double steps = 0.0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string name = PlayOf(order[i]).pattern;
    if (!patterns.contains(name)) check.Fail(fmt::format("order/{}", i), fmt::format("\"{}\" names no pattern", name));
    steps += static_cast<double>(patternSteps[name]);
  }
  // 64 steps at tempo 120 with 4 steps per beat last 64 * 60 / 120 / 4 = 8 seconds. The limit also
  // bounds the step count that loading adds up in an int: 600 seconds at the highest tempo and
  // division are 640000 steps.
  const double seconds = steps * 60.0 / tempo / stepsPerBeat;
  if (seconds > kMaxTrackSeconds) {
    check.Fail("order", fmt::format("expected a track of at most {:.0f} seconds, not {:.1f}", kMaxTrackSeconds, seconds));
  }
}

}  // namespace

// Reads a capital letter, an optional "#" or "b", and one octave digit from 0 to 8; anything else
// gives 0. The pitch is in equal temperament around A4 = 440 Hz.
float NoteFrequency(std::string_view name, int transpose) {
  static const std::map<char, int> kSemitones{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.size() < 2) return 0.0f;
  const auto letter = kSemitones.find(name[0]);
  if (letter == kSemitones.end()) return 0.0f;
  int semitone = letter->second;
  std::size_t index = 1;
  if (name[index] == '#') ++semitone, ++index;
  else if (name[index] == 'b') --semitone, ++index;
  // The digit must be the last character. For "C#" the index is already past the end, and the
  // length test fails before the name is read there.
  if (index + 1 != name.size() || name[index] < '0' || name[index] > '8') return 0.0f;
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the reference below. "Cb4" gives 59, the same as
  // "B3", so accidentals cross the octave correctly. A transpose of 12 doubles the frequency.
  const int midi = 12 * (name[index] - '0' + 1) + semitone + transpose;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

ClipRecipe LoadClipRecipe(const std::filesystem::path& file) {
  const ClipKeys keys = LoadDataFile<ClipKeys>(file, kRecipe);
  ClipRecipe clip;
  clip.name = file.stem().string();
  clip.length = keys.length;
  clip.loop = keys.loop;
  clip.gain = keys.gain;
  for (const LayerKeys& layerKeys : keys.layers) {
    ClipLayer layer;
    layer.voice = layerKeys.voice.ToVoice();
    layer.note.frequency = layerKeys.frequency.value_or(0.0f);
    // Falls back to the frequency just resolved, so a layer without an end stays at one pitch, and
    // noise with neither key gets 0 for both.
    layer.note.frequencyEnd = layerKeys.frequencyEnd.value_or(layer.note.frequency);
    layer.start = layerKeys.start;
    layer.note.gate = layerKeys.gate.value_or(HeldToTheEnd(keys, layer.start));
    clip.layers.push_back(layer);
  }
  return clip;
}

TrackRecipe LoadTrackRecipe(const std::filesystem::path& file) {
  const TrackKeys keys = LoadDataFile<TrackKeys>(file, kRecipe);
  TrackRecipe track;
  track.name = file.stem().string();
  // Tempo 120 with 4 steps per beat gives 60 / 120 / 4 = 0.125 seconds a step.
  track.stepSeconds = 60.0f / keys.tempo / static_cast<float>(keys.stepsPerBeat);
  track.gain = keys.gain;
  std::map<std::string, int, std::less<>> instrumentIndex;
  for (const auto& [name, instrument] : keys.instruments) {
    // The index is the size before the push, so it is the place the instrument is about to take.
    // Indices follow the map's name order, not the order in the file.
    instrumentIndex[name] = static_cast<int>(track.instruments.size());
    track.instruments.push_back({instrument.voice.ToVoice(), instrument.frequency, instrument.sweepRatio});
  }
  std::map<std::string, Pattern, std::less<>> patterns;
  for (const auto& [name, voices] : keys.patterns) {
    Pattern& pattern = patterns[name];
    for (const auto& [instrument, steps] : voices) {
      std::vector<std::string> parsed = Steps(steps);
      // Each voice writes the same count, since Validate holds them to one length. It has to be
      // read before the list is moved away below.
      pattern.steps = static_cast<int>(parsed.size());
      pattern.voices[instrumentIndex.at(instrument)] = std::move(parsed);
    }
  }
  for (const auto& entry : keys.order) {
    const PatternPlay play = PlayOf(entry);
    const Pattern& pattern = patterns.at(play.pattern);
    // The running total is where this playing starts, so it grows only afterwards: two patterns of
    // 16 steps start at 0 and 16 and leave a total of 32. A pattern listed twice has its notes
    // added twice.
    AddPatternNotes(track, pattern, track.totalSteps, play.transpose);
    track.totalSteps += pattern.steps;
  }
  return track;
}

}  // namespace velkor::platform
