// Audio sources over a silent output: the state and timing the game sees.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_test_support.h"
#include "platform/core/log.h"

namespace velkor::platform {
namespace {

using test::AudioTest;

// Adds nothing to the shared fixture. It only gives these tests a suite name of their own.
class AudioSourceTest : public AudioTest {};

// Each row probes close to the moment the clip ends, which is 18 frames divided by the pitch. At
// pitch 2 that is 9 frames, so 8 still plays and 10 has ended. At 0.5 it is 36, so 35 still plays.
// The exact end frame is left out because rounding of the time step could tip it either way.
TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverThePitchUnlessItLoops) {
  struct Case {
    float pitch;
    bool loop;
    int frames;  // at 60 frames a second
    bool playing;
  };
  // "blip" lasts 0.3 s: 18 frames.
  const Case cases[] = {{1.0f, false, 17, true}, {1.0f, false, 19, false}, {2.0f, false, 8, true},
                        {2.0f, false, 10, false}, {0.5f, false, 35, true}, {1.0f, true, 120, true}};
  for (const Case& c : cases) {
    // A new object and source for each row, so the looping case or a changed pitch can't leak into
    // another.
    AudioSource& source = Source("blip");
    source.SetPitch(c.pitch);
    source.SetLoop(c.loop);
    source.Play();
    Frames(c.frames);
    EXPECT_EQ(source.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.frames;
  }
}

TEST_F(AudioSourceTest, PlayRestartsStopEnds) {
  AudioSource& source = Source("blip");
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  Frames(12);
  source.Play();  // from the start again: 0.3 s from now
  Frames(12);
  // 24 frames have passed since the first Play, more than the clip's 18, so only a true restart
  // leaves it playing here.
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ThePauseHoldsPlaybackUntilResumed) {
  AudioSource& source = Source("blip");
  source.Play();
  Frames(12);
  audio_->SetPaused(true);
  // 12 of the 18 frames are used up before the pause. These 60 would end the clip many times over
  // if paused time counted.
  Frames(60);
  EXPECT_TRUE(source.isPlaying());
  audio_->SetPaused(false);
  // 12 + 5 = 17 frames played, one short of the end. The next 2 make 19 and pass it.
  Frames(5);
  EXPECT_TRUE(source.isPlaying());
  Frames(2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AnUnknownClipIsAnErrorAndPlaysNothing) {
  LogCapture log;
  AudioSource& source = Source("nope");
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // The one-shot names its own clip, so the second error must say "missing" and not the source's
  // "nope".
  source.PlayOneShot("missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioSource] Speaker: no clip named \"nope\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioSource] Speaker: no clip named \"missing\""));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationAndDeactivationStops) {
  GameObject& holder = GameObject::Create("Holder");
  // Inactive before the component is added, so clip, loop and play-on-awake are all set before the
  // activation that reads them.
  holder.SetActive(false);
  AudioSource& source = holder.AddComponent<AudioSource>();
  source.SetClip("tone");
  source.SetLoop(true);
  source.SetPlayOnAwake(true);
  EXPECT_FALSE(source.isPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  holder.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  AudioSource& source = Source("tone");
  for (const auto& [set, read] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.25f, 0.25f}}) {
    source.SetVolume(set);
    EXPECT_FLOAT_EQ(source.volume(), read) << set;
  }
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
  AudioSource& source = Source("tone");
  source.SetVolume(0.3f);
  source.SetPitch(1.5f);
  source.SetLoop(true);
  source.SetPlayOnAwake(true);
  source.Play();
  const AudioSource copied(source);
  EXPECT_EQ(copied.clip(), "tone");
  EXPECT_FLOAT_EQ(copied.volume(), 0.3f);
  EXPECT_FLOAT_EQ(copied.pitch(), 1.5f);
  EXPECT_TRUE(copied.loop());
  EXPECT_TRUE(copied.playOnAwake());
  EXPECT_FALSE(copied.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemSourcesStaySilentAndQuiet) {
  AudioSource& source = Source("tone");
  source.Play();
  // Stops the test if nothing played, since the later checks for silence would then prove nothing.
  ASSERT_TRUE(source.isPlaying());
  LogCapture log;
  // The source outlives the audio system here, so its calls must cope with having none.
  audio_.reset();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.PlayOneShot("blip");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace velkor::platform
