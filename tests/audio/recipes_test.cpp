// The game's own recipes in data/audio: every clip the game uses exists, sounds, has
// its recipe's length, ends quietly or loops without a click; the music tracks run
// at least 30 s before they repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "platform/audio/clip_library.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/recipe.h"

namespace velkor {
namespace {

using platform::AudioClip;
using platform::AudioClipPtr;

const std::filesystem::path kAudio = std::filesystem::path(VELKOR_CONTENT_DIR) / "audio";

const platform::ClipLibrary& Library() {
  static const platform::ClipLibrary library = [] {
    platform::ClipLibrary clips = platform::ClipLibrary::Load(kAudio);
    clips.SynthesiseAll();
    return clips;
  }();
  return library;
}

std::span<const std::int16_t> Samples(const AudioClip& clip) { return clip.samples; }

std::vector<std::filesystem::path> Recipes(const char* folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kAudio / folder)) files.push_back(entry.path());
  return files;
}

// A click at the loop seam is a jump from the last sample to the first far larger
// than the neighbouring steps of the sound around it.
void ExpectSeamlessLoop(const AudioClip& clip) {
  const auto samples = Samples(clip);
  const std::size_t window = 441;  // 10 ms either side
  const double seam = std::abs(static_cast<double>(samples.front()) - samples.back());
  const double around = std::max(velkor::test::LargestStep(samples.first(window)),
                                 velkor::test::LargestStep(samples.last(window)));
  EXPECT_LE(seam, around + 16.0) << clip.name;
}

TEST(GameRecipes, EveryClipTheGameUsesExists) {
  const char* names[] = {"coin",          "crash",         "speed_up",      "direction_changer", "score_tick",
                         "menu_button",   "level_unlocked", "beep_low",     "beep_high",         "barrel_roll_1",
                         "barrel_roll_2", "barrel_roll_3", "touch_down",    "drift_hiss",        "engine_hum",
                         "menu_theme",    "ocean_run",     "space_run",     "cloud_run"};
  for (const char* name : names) EXPECT_NE(Library().Find(name), nullptr) << name;
}

TEST(GameRecipes, EveryLengthIsKnownBeforeAnySampleIsSynthesised) {
  platform::ClipLibrary clips = platform::ClipLibrary::Load(kAudio);
  std::vector<std::size_t> frames;
  for (const std::string& name : clips.Names()) {
    const AudioClipPtr clip = clips.Find(name);
    EXPECT_GT(clip->frames, 0u) << name;
    EXPECT_TRUE(clip->samples.empty()) << name;
    frames.push_back(clip->frames);
  }
  EXPECT_EQ(clips.Unsynthesised().size(), frames.size());
  clips.SynthesiseAll();
  EXPECT_TRUE(clips.Unsynthesised().empty());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(clips.Find(clips.Names()[i])->samples.size(), frames[i]) << clips.Names()[i];
  }
}

TEST(GameRecipes, ClipsSoundForTheirRecipesLengthAndEndQuietOrLoop) {
  for (const auto& file : Recipes("clips")) {
    const platform::ClipRecipe recipe = platform::LoadClipRecipe(file);
    const AudioClipPtr clip = Library().Find(recipe.name);
    ASSERT_NE(clip, nullptr) << recipe.name;
    EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(std::lround(recipe.length * AudioClip::kSampleRate)))
        << recipe.name;
    EXPECT_GT(velkor::test::Peak(Samples(*clip)), 3000.0) << recipe.name;
    if (recipe.loop) {
      ExpectSeamlessLoop(*clip);
    } else {
      // The last 5 ms: a sound cut off while still loud would click.
      EXPECT_LT(velkor::test::Peak(Samples(*clip).last(220)), 100.0) << recipe.name;
    }
  }
}

TEST(GameRecipes, TracksLoopSeamlesslyAndDoNotRepeatWithin30Seconds) {
  for (const auto& file : Recipes("music")) {
    const platform::TrackRecipe recipe = platform::LoadTrackRecipe(file);
    const AudioClipPtr clip = Library().Find(recipe.name);
    ASSERT_NE(clip, nullptr) << recipe.name;
    const auto samples = Samples(*clip);
    const double stepSamples = double{recipe.stepSeconds} * AudioClip::kSampleRate;
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(recipe.totalSteps * stepSamples))) << recipe.name;
    EXPECT_GE(clip->Length(), 30.0f) << recipe.name;
    EXPECT_GT(velkor::test::Peak(samples), 3000.0) << recipe.name;
    ExpectSeamlessLoop(*clip);

    // Shifted by any whole number of steps under 30 s, the looping track differs
    // clearly from itself somewhere.
    const int maxShift = static_cast<int>(30.0 / recipe.stepSeconds);
    for (int shift = 1; shift < maxShift && shift < recipe.totalSteps; ++shift) {
      const auto offset = static_cast<std::size_t>(std::llround(shift * stepSamples));
      bool differs = false;
      for (std::size_t i = 0; i < samples.size() && !differs; ++i) {
        differs = std::abs(int{samples[i]} - int{samples[(i + offset) % samples.size()]}) > 2000;
      }
      EXPECT_TRUE(differs) << recipe.name << " repeats after " << shift << " steps";
    }
  }
}

}  // namespace
}  // namespace velkor
