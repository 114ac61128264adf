/*
 * Writes small JSON recipes into a temporary folder, loads them with the clip and track loaders,
 * and checks the values that come back, above all those the loaders derive or fill in. Malformed
 * recipes take a second path: the loader must throw a DataError whose text is the file path, then
 * a colon and the JSON path of the fault, and the tests compare the rest of that text in full.
 * Rewording a loader message therefore means changing the tables here too. Note names are tested
 * on their own, without files.
 */
#include "platform/audio/recipe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/scene/data_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

class RecipeTest : public ::testing::Test {
 protected:
  // The name matters beyond the file system: a clip takes its own name from the file name without
  // ".json". The unnamed stream closes at the end of its statement, so the text is on disk before
  // a loader opens the path.
  std::filesystem::path Write(const std::string& name, const std::string& json) {
    const std::filesystem::path file = folder_.Path() / (name + ".json");
    std::ofstream(file) << json;
    return file;
  }

  // The error's text after the file name.
  template <class Load>
  std::string ErrorOf(Load load, const std::string& json) {
    // Repeated calls within a test overwrite the same bad.json, so one table of cases needs only
    // one file.
    const std::filesystem::path file = Write("bad", json);
    try {
      load(file);
    } catch (const DataError& error) {
      const std::string text = error.what();
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. The 2 added below skips the colon and the space.
      EXPECT_EQ(text.rfind(file.string() + ": ", 0), 0u) << text;
      return text.substr(file.string().size() + 2);
    }
    // Reached only when the load succeeded. ADD_FAILURE doesn't leave the function, so the loop
    // over the cases goes on; an exception of another type isn't caught here and ends the test.
    ADD_FAILURE() << "no error for " << json;
    return "";
  }

  platform::TempFolder folder_;
};

TEST(NoteFrequency, NamesSharpsFlatsOctavesAndTransposition) {
  struct Case {
    const char* name;
    int transpose;
    float frequency;
  };
  // Transposition counts semitones: C4 raised by 9 is A4 at 440 Hz, and A2 at 110 Hz raised by 12
  // doubles to 220. A name that can't be read gives 0 instead of an error: an unknown letter, a
  // missing octave or an octave of two digits.
  const Case cases[] = {
      {"A4", 0, 440.0f},   {"A5", 0, 880.0f},   {"C4", 0, 261.626f}, {"C#4", 0, 277.183f},
      {"Db4", 0, 277.183f}, {"A2", 12, 220.0f}, {"C4", 9, 440.0f},   {"B0", 0, 30.868f},
      {"H4", 0, 0.0f},     {"A", 0, 0.0f},      {"A#", 0, 0.0f},     {"A44", 0, 0.0f},
      {"x", 0, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(NoteFrequency(c.name, c.transpose), c.frequency, 0.01f) << c.name << " + " << c.transpose;
  }
}

TEST_F(RecipeTest, ClipLayersTakeTheirDefaultsAndHoldToTheEnd) {
  const ClipRecipe clip = LoadClipRecipe(Write("chime", R"({
    "length": 0.5, "gain": 0.7,
    "layers": [
      {"wave": "square", "frequency": 440, "start": 0.1},
      {"wave": "noise", "gate": 0.2, "frequencyEnd": 100, "envelope": {"attack": 0.01},
       "filter": {"type": "highpass", "cutoff": 3000}}
    ]})"));
  EXPECT_EQ(clip.name, "chime");
  EXPECT_FLOAT_EQ(clip.gain, 0.7f);
  EXPECT_FALSE(clip.loop);
  // An ASSERT, since the lines below index the layers and must not run if there are fewer.
  ASSERT_EQ(clip.layers.size(), 2u);
  EXPECT_EQ(clip.layers[0].voice.wave, Waveform::Square);
  // Without a "frequencyEnd" the pitch stays where it began.
  EXPECT_FLOAT_EQ(clip.layers[0].note.frequencyEnd, 440.0f);
  // With no gate given, a layer lasts from its start to the end of the clip: 0.5 - 0.1 = 0.4 s.
  EXPECT_FLOAT_EQ(clip.layers[0].note.gate, 0.4f);
  EXPECT_EQ(clip.layers[1].voice.wave, Waveform::Noise);
  // Noise may leave out its frequency, which then reads as 0; for a sine the same omission is an
  // error, as the bad clips below show.
  EXPECT_FLOAT_EQ(clip.layers[1].note.frequency, 0.0f);
  EXPECT_FLOAT_EQ(clip.layers[1].voice.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(clip.layers[1].voice.envelope.sustain, 1.0f);
  EXPECT_EQ(clip.layers[1].voice.filter.type, FilterType::HighPass);
  EXPECT_FLOAT_EQ(clip.layers[1].voice.filter.cutoffEnd, 3000.0f);
}

TEST_F(RecipeTest, LoopingClipLayersSoundOnThroughTheCrossfade) {
  const ClipRecipe clip = LoadClipRecipe(Write("hum", R"({"length": 2, "loop": true, "layers": [{"wave": "saw", "frequency": 55}]})"));
  // The default gate of a looping clip runs past its length by the crossfade, so the layer still
  // sounds while the end is blended.
  EXPECT_FLOAT_EQ(clip.layers[0].note.gate, 2.0f + kLoopCrossfadeSeconds);
}

TEST_F(RecipeTest, BadClipsNameTheJsonPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each document holds a single fault, so the expected text doesn't depend on the order of the
  // loader's checks. In the last one the start at 2 s lies beyond the 1 s length, which would
  // leave a default gate of -1 s.
  const Case cases[] = {
      {R"([])", "/: expected an object"},
      {R"({"layers": [{"wave": "sine", "frequency": 1}]})", "/length: missing"},
      {R"({"length": 0, "layers": [{"wave": "sine", "frequency": 1}]})", "/length: expected a length above 0 and at most 60 seconds"},
      {R"({"length": 1, "layers": []})", "/layers: expected an array of layers"},
      {R"({"length": 1, "layers": [{"frequency": 1}]})", "/layers/0/wave: missing"},
      {R"({"length": 1, "layers": [{"wave": "sin", "frequency": 1}]})",
       "/layers/0/wave: expected one of noise, saw, sine, square, triangle"},
      {R"({"length": 1, "layers": [{"wave": "sine"}]})", "/layers/0/frequency: missing"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": "high"}]})", "/layers/0/frequency: expected a number"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 1, "volum": 1}]})", "/layers/0/volum: unknown key"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 1, "envelope": {"attack": -1}}]})",
       "/layers/0/envelope/attack: expected a number of at least 0"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 1, "filter": {"cutoff": 100}}]})",
       "/layers/0/filter/type: missing"},
      {R"({"length": 1, "loop": 1, "layers": [{"wave": "sine", "frequency": 1}]})", "/loop: expected true or false"},
      {R"({"length": 1, "lenght": 1, "layers": [{"wave": "sine", "frequency": 1}]})", "/lenght: unknown key"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 1, "envelope": {"atack": 0}}]})",
       "/layers/0/envelope/atack: unknown key"},
      {R"({"length": 1, "layers": [{"wave": 7, "frequency": 1}]})",
       "/layers/0/wave: expected one of noise, saw, sine, square, triangle"},
      {R"({"length": 1, "layers": [{"wave": "sine", "frequency": 1, "start": 2}]})",
       "/layers/0/start: expected a start within the clip, or a gate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(LoadClipRecipe, c.json), c.error) << c.json;
  }
}

TEST_F(RecipeTest, TrackStepsBecomeNotesInPlayingOrder) {
  const TrackRecipe track = LoadTrackRecipe(Write("song", R"({
    "tempo": 120, "stepsPerBeat": 2, "gain": 0.5,
    "instruments": {
      "bass": {"wave": "saw"},
      "kick": {"wave": "sine", "frequency": 150, "sweepRatio": 0.25}
    },
    "patterns": {
      "a": {"bass": "A2 - . C3", "kick": "x . x ."},
      "b": {"bass": "A2 - - -"}
    },
    "order": ["a", {"pattern": "b", "transpose": 12}]
  })"));
  // 120 beats a minute are 0.5 s a beat, and two steps to the beat make 0.25 s.
  EXPECT_FLOAT_EQ(track.stepSeconds, 0.25f);
  EXPECT_EQ(track.totalSteps, 8);
  EXPECT_FLOAT_EQ(track.gain, 0.5f);
  ASSERT_EQ(track.instruments.size(), 2u);
  EXPECT_FLOAT_EQ(track.instruments[1].sweepRatio, 0.25f);
  struct Expected {
    int instrument;
    int step;
    int steps;
    float frequency;
  };
  // In "A2 - . C3" the dash holds A2 for a second step, the dot is a rest and C3 falls on step 3.
  // An "x" plays the instrument's own frequency, here 150 Hz. Pattern b starts at step 4, after
  // the four steps of a, and its transposition by 12 lifts A2 from 110 to 220 Hz. Within a pattern
  // the notes go instrument by instrument, so the bass at step 3 stands before the kick at step 0.
  const Expected expected[] = {{0, 0, 2, 110.0f}, {0, 3, 1, 130.813f}, {1, 0, 1, 150.0f}, {1, 2, 1, 150.0f},
                               {0, 4, 4, 220.0f}};
  ASSERT_EQ(track.notes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(track.notes[i].instrument, expected[i].instrument) << i;
    EXPECT_EQ(track.notes[i].step, expected[i].step) << i;
    EXPECT_EQ(track.notes[i].steps, expected[i].steps) << i;
    EXPECT_NEAR(track.notes[i].frequency, expected[i].frequency, 0.01f) << i;
  }
}

TEST_F(RecipeTest, BadTracksNameTheJsonPath) {
  // The opening members of a track without the braces; cases that need another tempo or other
  // instruments spell out the whole document.
  const std::string instruments = R"("tempo": 120, "instruments": {"lead": {"wave": "sine"}})";
  struct Case {
    // A std::string, unlike in the clip cases, because the joined texts are temporaries that a
    // plain pointer would outlive.
    std::string json;
    const char* error;
  };
  const Case cases[] = {
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4"}}, "order": ["b"]})", R"(/order/0: "b" names no pattern)"},
      {"{" + instruments + R"(, "patterns": {"a": {"bass": "C4"}}, "order": ["a"]})", "/patterns/a/bass: names no instrument"},
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4 Q4"}}, "order": ["a"]})",
       R"(/patterns/a/lead: "Q4" is no note, "x", "." or "-")"},
      {R"({"tempo": 120, "instruments": {"lead": {"wave": "sine"}, "pad": {"wave": "sine"}},
          "patterns": {"a": {"lead": "C4 .", "pad": "C4"}}, "order": ["a"]})",
       "/patterns/a/pad: expected 2 steps like the pattern's other voices"},
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4"}}, "order": []})", "/order: expected an array of pattern names"},
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4"}}, "order": [{"pattern": "a", "shift": 1}]})",
       "/order/0/shift: unknown key"},
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4"}}, "order": [5]})",
       "/order/0: expected a string or an object"},
      {R"({"tempo": 120, "instruments": {"lead": {"wave": "sine", "pitch": 1}}, "patterns": {"a": {"lead": "C4"}},
          "order": ["a"]})",
       "/instruments/lead/pitch: unknown key"},
      {"{" + instruments + R"(, "patterns": {"a": {"lead": "C4"}}, "order": ["a"], "tempi": 1})", "/tempi: unknown key"},
      {R"({"instruments": {"lead": {"wave": "sine"}}, "patterns": {"a": {"lead": "C4"}}, "order": ["a"]})", "/tempo: missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(LoadTrackRecipe, c.json), c.error) << c.json;
  }
}

TEST_F(RecipeTest, UnreadableFilesAreDataErrors) {
  // A file that can't be opened and one that isn't valid JSON must both surface as DataError; only
  // the type is checked here, not the text.
  EXPECT_THROW(LoadClipRecipe(folder_.Path() / "missing.json"), DataError);
  EXPECT_THROW(LoadClipRecipe(Write("broken", "{")), DataError);
}

}  // namespace
}  // namespace velkor::platform
