// No output device at all: one warning, and the game runs on in silence.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"

namespace velkor::platform {
namespace {

TEST(NoAudioDevice, OneWarningThenSourcesRunSilently) {
  setenv("ALSOFT_DRIVERS", "none", 1);  // a backend list that opens nothing
  LogCapture log;
  Engine engine({.contentDir = VELKOR_TEST_DATA_DIR "/content"});
  AudioSystem audio(test::TestClips(), AudioSystem::Output::Device);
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
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace velkor::platform
