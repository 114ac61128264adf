#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_engine.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

// A headless run hears nothing, so it synthesises nothing: every clip has its length,
// from its recipe, and no sample, however long the run.
TEST(HeadlessRun, SynthesisesNoSampleYetKnowsEveryClipsLength) {
  platform::TempFolder dataDir;
  RunOptions options;
  options.contentDir = VELKOR_CONTENT_DIR;
  options.dataDir = dataDir.Path();
  const std::unique_ptr<GameEngine> game = GameEngine::Headless(options);
  game->LoadScene({});
  for (int frame = 0; frame < 120; ++frame) game->engine().Step(kFixedFrameSeconds);

  const platform::AudioSystem* audio = platform::AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->silent());
  ASSERT_FALSE(audio->clips().Names().empty());
  for (const std::string& name : audio->clips().Names()) {
    const platform::AudioClipPtr clip = audio->clips().Find(name);
    EXPECT_GT(clip->Length(), 0.0f) << name;
    EXPECT_TRUE(clip->samples.empty()) << name;
  }
}

}  // namespace
}  // namespace velkor::testing
