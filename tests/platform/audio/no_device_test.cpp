// No output device at all: one warning, and the game runs on in silence.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

// A machine without a sound card, as OpenAL Soft finds it through ALSA. Both libraries
// would print lines of their own on the way; only ours reaches the console.
TEST(NoAudioDevice, OneWarningOnlyThenSourcesRunSilently) {
  const platform::TempFolder folder;
  const std::filesystem::path alsaConfig = folder.Path() / "asound.conf";
  std::ofstream(alsaConfig) << "# no card, no default device\n";
  setenv("ALSA_CONFIG_PATH", alsaConfig.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  LogCapture log;
  Engine engine({.contentDir = VELKOR_TEST_DATA_DIR "/content"});
  ::testing::internal::CaptureStderr();
  AudioSystem audio(test::TestClips(), AudioSystem::Output::Device);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "warning: [Audio] No audio output device: the game runs without sound\n");
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, "[Audio] No audio output device: the game runs without sound");

  AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip("blip");
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio.clips().Find("blip")->samples.empty());
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace velkor::platform
