#include "platform/audio/recipe.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/scene/data_error.h"
#include "platform/scene/data_file.h"

namespace velkor::platform {
namespace {

using Json = nlohmann::json;

// Reads the keys of one JSON object, failing with the file and JSON path on a wrong
// type, a missing required key or a key that names nothing.
class ObjectReader {
 public:
  ObjectReader(const Json& object, const std::string& file, std::string path)
      : object_(object), file_(file), path_(std::move(path)) {
    if (!object_.is_object()) Fail(path_, "expected an object");
  }

  [[noreturn]] void Fail(const std::string& path, std::string_view what) const {
    throw DataError(fmt::format("{}: {}: {}", file_, path.empty() ? "/" : path, what));
  }
  std::string PathOf(std::string_view key) const { return fmt::format("{}/{}", path_, key); }
  const std::string& file() const { return file_; }

  bool Has(const char* key) const { return object_.contains(key); }

  const Json& Get(const char* key) {
    used_.insert(key);
    const auto found = object_.find(key);
    if (found == object_.end()) Fail(PathOf(key), "missing");
    return *found;
  }

  float Number(const char* key, float fallback) { return Has(key) ? Number(key) : fallback; }
  float Number(const char* key) {
    const Json& value = Get(key);
    if (!value.is_number()) Fail(PathOf(key), "expected a number");
    return value.get<float>();
  }
  // A number no smaller than `min`.
  float AtLeast(const char* key, float min, float fallback) {
    const float value = Number(key, fallback);
    if (!(value >= min)) Fail(PathOf(key), fmt::format("expected a number of at least {}", min));
    return value;
  }
  float Positive(const char* key) {
    const float value = Number(key);
    if (!(value > 0.0f)) Fail(PathOf(key), "expected a number above 0");
    return value;
  }
  int Integer(const char* key, int fallback) {
    if (!Has(key)) return fallback;
    const Json& value = Get(key);
    if (!value.is_number_integer()) Fail(PathOf(key), "expected an integer");
    return value.get<int>();
  }
  bool Boolean(const char* key, bool fallback) {
    if (!Has(key)) return fallback;
    const Json& value = Get(key);
    if (!value.is_boolean()) Fail(PathOf(key), "expected true or false");
    return value.get<bool>();
  }
  template <class E>
  E Choice(const char* key, const std::map<std::string, E>& names, E fallback) {
    if (!Has(key)) return fallback;
    const Json& value = Get(key);
    if (value.is_string()) {
      const auto found = names.find(value.get<std::string>());
      if (found != names.end()) return found->second;
    }
    std::string list;
    for (const auto& [name, member] : names) list += (list.empty() ? "" : ", ") + name;
    Fail(PathOf(key), fmt::format("expected one of {}", list));
  }

  void CheckAllUsed() const {
    for (const auto& [key, value] : object_.items()) {
      if (!used_.contains(key)) Fail(PathOf(key), "unknown key");
    }
  }

 private:
  const Json& object_;
  const std::string& file_;
  std::string path_;
  std::set<std::string, std::less<>> used_;
};

const std::map<std::string, Waveform> kWaveforms{{"sine", Waveform::Sine},
                                                 {"square", Waveform::Square},
                                                 {"saw", Waveform::Saw},
                                                 {"triangle", Waveform::Triangle},
                                                 {"noise", Waveform::Noise}};
const std::map<std::string, Sweep> kSweeps{{"linear", Sweep::Linear}, {"exponential", Sweep::Exponential}};
const std::map<std::string, FilterType> kFilters{
    {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};

Envelope ReadEnvelope(ObjectReader& parent) {
  Envelope envelope;
  if (!parent.Has("envelope")) return envelope;
  ObjectReader reader(parent.Get("envelope"), parent.file(), parent.PathOf("envelope"));
  envelope.attack = reader.AtLeast("attack", 0.0f, envelope.attack);
  envelope.decay = reader.AtLeast("decay", 0.0f, envelope.decay);
  envelope.sustain = reader.AtLeast("sustain", 0.0f, envelope.sustain);
  envelope.release = reader.AtLeast("release", 0.0f, envelope.release);
  reader.CheckAllUsed();
  return envelope;
}

Filter ReadFilter(ObjectReader& parent) {
  Filter filter;
  if (!parent.Has("filter")) return filter;
  ObjectReader reader(parent.Get("filter"), parent.file(), parent.PathOf("filter"));
  if (!reader.Has("type")) reader.Fail(reader.PathOf("type"), "missing");
  filter.type = reader.Choice("type", kFilters, FilterType::None);
  filter.cutoff = reader.Positive("cutoff");
  filter.cutoffEnd = reader.Has("cutoffEnd") ? reader.Positive("cutoffEnd") : filter.cutoff;
  filter.resonance = reader.Has("resonance") ? reader.Positive("resonance") : filter.resonance;
  reader.CheckAllUsed();
  return filter;
}

Voice ReadVoice(ObjectReader& reader) {
  Voice voice;
  if (!reader.Has("wave")) reader.Fail(reader.PathOf("wave"), "missing");
  voice.wave = reader.Choice("wave", kWaveforms, voice.wave);
  voice.duty = reader.AtLeast("duty", 0.0f, voice.duty);
  voice.volume = reader.AtLeast("volume", 0.0f, voice.volume);
  voice.sweep = reader.Choice("sweep", kSweeps, voice.sweep);
  voice.envelope = ReadEnvelope(reader);
  voice.filter = ReadFilter(reader);
  voice.seed = static_cast<std::uint32_t>(reader.Integer("seed", static_cast<int>(voice.seed)));
  return voice;
}

ClipLayer ReadLayer(ObjectReader& reader, const ClipRecipe& clip) {
  ClipLayer layer;
  layer.voice = ReadVoice(reader);
  if (layer.voice.wave != Waveform::Noise && !reader.Has("frequency")) {
    reader.Fail(reader.PathOf("frequency"), "missing");
  }
  layer.note.frequency = reader.AtLeast("frequency", 0.0f, 0.0f);
  layer.note.frequencyEnd = reader.AtLeast("frequencyEnd", 0.0f, layer.note.frequency);
  layer.start = reader.AtLeast("start", 0.0f, 0.0f);
  // Unless told otherwise a layer is held to the end (past it, in a loop, by the
  // crossfade).
  const float rest = clip.length - layer.start + (clip.loop ? kLoopCrossfadeSeconds : 0.0f);
  layer.note.gate = reader.AtLeast("gate", 0.0f, rest);
  reader.CheckAllUsed();
  return layer;
}

// Steps of one voice in a pattern: a note name, "x" (the instrument's own pitch), "."
// (rest) or "-" (hold the previous note), separated by spaces.
std::vector<std::string> Steps(const std::string& text) {
  std::vector<std::string> steps;
  std::istringstream stream(text);
  for (std::string step; stream >> step;) steps.push_back(step);
  return steps;
}

struct Pattern {
  int steps = 0;
  std::map<int, std::vector<std::string>> voices;  // instrument index → steps
};

void AddPatternNotes(TrackRecipe& track, const Pattern& pattern, int firstStep, int transpose) {
  for (const auto& [instrument, steps] : pattern.voices) {
    bool sounding = false;  // the last note of this voice is still held
    for (int i = 0; i < pattern.steps; ++i) {
      const std::string& step = steps[static_cast<std::size_t>(i)];
      if (step == "-") {
        if (sounding) ++track.notes.back().steps;
        continue;
      }
      sounding = false;
      if (step == ".") continue;
      const Instrument& played = track.instruments[static_cast<std::size_t>(instrument)];
      const float frequency = step == "x" ? played.frequency : NoteFrequency(step, transpose);
      track.notes.push_back({instrument, firstStep + i, 1, frequency});
      sounding = true;
    }
  }
}

}  // namespace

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
  if (index + 1 != name.size() || name[index] < '0' || name[index] > '8') return 0.0f;
  const int midi = 12 * (name[index] - '0' + 1) + semitone + transpose;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

ClipRecipe LoadClipRecipe(const std::filesystem::path& file) {
  const Json json = ReadDataFile(file);
  const std::string fileName = file.string();
  ObjectReader reader(json, fileName, "");
  ClipRecipe clip;
  clip.name = file.stem().string();
  clip.length = reader.Positive("length");
  clip.loop = reader.Boolean("loop", false);
  clip.gain = reader.AtLeast("gain", 0.0f, clip.gain);
  const Json& layers = reader.Get("layers");
  if (!layers.is_array() || layers.empty()) reader.Fail("/layers", "expected an array of layers");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    ObjectReader layerReader(layers[i], fileName, fmt::format("/layers/{}", i));
    clip.layers.push_back(ReadLayer(layerReader, clip));
  }
  reader.CheckAllUsed();
  return clip;
}

TrackRecipe LoadTrackRecipe(const std::filesystem::path& file) {
  const Json json = ReadDataFile(file);
  const std::string fileName = file.string();
  ObjectReader reader(json, fileName, "");
  TrackRecipe track;
  track.name = file.stem().string();
  const float tempo = reader.Positive("tempo");
  const int stepsPerBeat = reader.Integer("stepsPerBeat", 4);
  if (stepsPerBeat < 1) reader.Fail("/stepsPerBeat", "expected an integer of at least 1");
  track.stepSeconds = 60.0f / tempo / static_cast<float>(stepsPerBeat);
  track.gain = reader.AtLeast("gain", 0.0f, track.gain);

  std::map<std::string, int, std::less<>> instrumentIndex;
  const Json& instruments = reader.Get("instruments");
  if (!instruments.is_object() || instruments.empty()) reader.Fail("/instruments", "expected an object of instruments");
  for (const auto& [name, value] : instruments.items()) {
    ObjectReader instrumentReader(value, fileName, "/instruments/" + name);
    Instrument instrument;
    instrument.voice = ReadVoice(instrumentReader);
    instrument.frequency = instrumentReader.AtLeast("frequency", 0.0f, 0.0f);
    instrument.sweepRatio = instrumentReader.Number("sweepRatio", 1.0f);
    if (!(instrument.sweepRatio > 0.0f)) instrumentReader.Fail("/instruments/" + name + "/sweepRatio", "expected a number above 0");
    instrumentReader.CheckAllUsed();
    instrumentIndex[name] = static_cast<int>(track.instruments.size());
    track.instruments.push_back(instrument);
  }

  std::map<std::string, Pattern, std::less<>> patterns;
  const Json& patternsJson = reader.Get("patterns");
  if (!patternsJson.is_object() || patternsJson.empty()) reader.Fail("/patterns", "expected an object of patterns");
  for (const auto& [name, voices] : patternsJson.items()) {
    const std::string path = "/patterns/" + name;
    if (!voices.is_object() || voices.empty()) reader.Fail(path, "expected an object of instrument steps");
    Pattern& pattern = patterns[name];
    for (const auto& [instrument, steps] : voices.items()) {
      const std::string voicePath = path + "/" + instrument;
      const auto found = instrumentIndex.find(instrument);
      if (found == instrumentIndex.end()) reader.Fail(voicePath, "names no instrument");
      if (!steps.is_string()) reader.Fail(voicePath, "expected a string of steps");
      std::vector<std::string> parsed = Steps(steps.get<std::string>());
      for (const std::string& step : parsed) {
        if (step != "-" && step != "." && step != "x" && NoteFrequency(step, 0) <= 0.0f) {
          reader.Fail(voicePath, fmt::format("\"{}\" is no note, \"x\", \".\" or \"-\"", step));
        }
      }
      if (pattern.steps == 0) pattern.steps = static_cast<int>(parsed.size());
      if (parsed.empty() || static_cast<int>(parsed.size()) != pattern.steps) {
        reader.Fail(voicePath, fmt::format("expected {} steps like the pattern's other voices", pattern.steps));
      }
      pattern.voices[found->second] = std::move(parsed);
    }
  }

  const Json& order = reader.Get("order");
  if (!order.is_array() || order.empty()) reader.Fail("/order", "expected an array of pattern names");
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string path = fmt::format("/order/{}", i);
    std::string name;
    int transpose = 0;
    if (order[i].is_string()) {
      name = order[i].get<std::string>();
    } else {
      ObjectReader entry(order[i], fileName, path);
      const Json& pattern = entry.Get("pattern");
      if (!pattern.is_string()) entry.Fail(path + "/pattern", "expected a pattern name");
      name = pattern.get<std::string>();
      transpose = entry.Integer("transpose", 0);
      entry.CheckAllUsed();
    }
    const auto found = patterns.find(name);
    if (found == patterns.end()) reader.Fail(path, fmt::format("\"{}\" names no pattern", name));
    AddPatternNotes(track, found->second, track.totalSteps, transpose);
    track.totalSteps += found->second.steps;
  }
  reader.CheckAllUsed();
  return track;
}

}  // namespace velkor::platform
