// What the listener hears of the sources, mixed by OpenAL Soft frame by frame through
// its loopback device, as a recorded run mixes them: each frame adds exactly its own
// time's samples, whatever the machine's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/core/time.h"

namespace velkor::platform {
namespace {

constexpr std::size_t kRate = 44100;
constexpr double kToneAmplitude = 0.5 * 32767.0;

class PlaybackTest : public test::AudioTest {
 protected:
  PlaybackTest() : AudioTest(test::SynthesisedTestClips(), AudioSystem::Output::Loopback) {}

  // A new output and nothing heard yet, its clips synthesised already, or still to be
  // on its worker.
  void Reopen(ClipLibrary clips = test::SynthesisedTestClips()) {
    audio_.reset();
    audio_ = std::make_unique<AudioSystem>(std::move(clips), AudioSystem::Output::Loopback);
    heard_.clear();
  }

  // Frames of the engine, each followed by the mix of the time it advanced, of which
  // the left channel is kept (the right one is the same for a centred source).
  void Listen(int frames, float seconds = kFrame) {
    for (int i = 0; i < frames; ++i) {
      const auto from = std::llround(Time::RealTime() * kRate);
      Frames(1, seconds);
      stereo_.resize(static_cast<std::size_t>(std::llround(Time::RealTime() * kRate) - from) * 2);
      audio_->RenderLoopback(stereo_);
      for (std::size_t at = 0; at < stereo_.size(); at += 2) heard_.push_back(stereo_[at]);
    }
  }

  // From the first to the last sample that sounds, in seconds.
  double SoundingSeconds() const {
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 100; };
    const auto first = std::find_if(heard_.begin(), heard_.end(), loud);
    if (first == heard_.end()) return 0.0;
    const auto last = std::find_if(heard_.rbegin(), heard_.rend(), loud).base();
    return static_cast<double>(last - first) / kRate;
  }

  // What was heard after its first 50 ms.
  std::span<const std::int16_t> Steady() const { return std::span<const std::int16_t>(heard_).subspan(kRate / 20); }
  std::span<const std::int16_t> First(double seconds) const {
    return std::span<const std::int16_t>(heard_).first(static_cast<std::size_t>(seconds * kRate));
  }
  std::span<const std::int16_t> Last(double seconds) const {
    return std::span<const std::int16_t>(heard_).last(static_cast<std::size_t>(seconds * kRate));
  }

  std::vector<std::int16_t> heard_;  // the left channel

 private:
  std::vector<std::int16_t> stereo_;  // one frame's, reused
};

TEST_F(PlaybackTest, VolumeScalesTheAmplitude) {
  double peaks[2] = {};
  const float volumes[2] = {1.0f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) Reopen();
    AudioSource& source = Source("tone");
    source.SetLoop(true);
    source.SetVolume(volumes[i]);
    source.Play();
    Listen(18);
    peaks[i] = test::Peak(Steady());
  }
  // A source at the listener is centred: 3 to 6 dB below the clip in each channel.
  EXPECT_GE(peaks[0], 0.5 * kToneAmplitude);
  EXPECT_LE(peaks[0], 0.71 * kToneAmplitude);
  EXPECT_NEAR(peaks[1] / peaks[0], 0.5, 0.01);
}

TEST_F(PlaybackTest, PitchRaisesTheFrequency) {
  double rates[2] = {};  // zero crossings per sample
  const float pitches[2] = {1.0f, 1.2f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) Reopen();
    AudioSource& source = Source("tone");
    source.SetLoop(true);
    source.SetPitch(pitches[i]);
    source.Play();
    Listen(24);
    rates[i] = test::ZeroCrossings(Steady()) / static_cast<double>(Steady().size());
  }
  EXPECT_NEAR(rates[0] * kRate / 2.0, 441.0, 3.0);
  EXPECT_NEAR(rates[1] / rates[0], 1.2, 0.01);
}

TEST_F(PlaybackTest, ThePauseSilencesAllOutputUntilResumed) {
  for (const bool resume : {false, true}) {
    SCOPED_TRACE(resume ? "resumed" : "still paused");
    if (resume) Reopen();
    AudioSource& playing = Source("tone");
    playing.SetLoop(true);
    playing.Play();
    Listen(15);
    audio_->SetPaused(true);
    AudioSource& startedWhilePaused = Source("tone", "Late");
    startedWhilePaused.SetLoop(true);
    startedWhilePaused.SetPitch(1.5f);  // another frequency, so the two tones add up
    startedWhilePaused.Play();
    Listen(24);
    EXPECT_TRUE(playing.isPlaying());
    const double before = test::Peak(First(0.25));
    EXPECT_GE(before, 0.5 * kToneAmplitude);
    EXPECT_LE(test::Peak(Last(0.2)), 2.0);  // silence, but for the output's dither
    if (resume) {
      audio_->SetPaused(false);
      Listen(18);
      // Both tones sound after the pause.
      EXPECT_GT(test::Peak(Last(0.2)), 1.5 * before);
    }
  }
}

// A one-shot plays at its source's volume, and on top of the source's own clip.
TEST_F(PlaybackTest, OneShotsPlayOnTopWithoutTakingTheSource) {
  double alone[2] = {};
  const float volumes[2] = {1.0f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) Reopen();
    AudioSource& source = Source("tone");
    source.SetVolume(volumes[i]);
    source.PlayOneShot("blip");
    EXPECT_FALSE(source.isPlaying());
    Listen(24);
    alone[i] = test::Peak(std::span<const std::int16_t>(heard_));
  }
  EXPECT_GE(alone[0], 0.5 * kToneAmplitude);
  EXPECT_NEAR(alone[1] / alone[0], 0.5, 0.01);

  Reopen();
  AudioSource& both = Source("tone");
  both.SetLoop(true);
  both.Play();
  Listen(6);
  const double tone = test::Peak(Steady());
  both.PlayOneShot("blip");
  both.PlayOneShot("blip");
  EXPECT_TRUE(both.isPlaying());
  Listen(24);
  EXPECT_GT(test::Peak(std::span<const std::int16_t>(heard_)), 1.5 * tone);
}

// Each source below asks for its clip before the worker has synthesised any, and the
// clips reach the sources `late` seconds on.
TEST_F(PlaybackTest, ClipsAskedForBeforeTheyAreSynthesisedSoundOnceTheyAre) {
  struct Case {
    const char* what;
    bool loop;
    bool oneShot;
    float late;
    double sounding;  // seconds heard, from the first sounding sample to the last
  };
  // The blip sounds for 0.25 s of its 0.3 s; the tone loops on.
  const Case cases[] = {
      {"a looping clip starts when it is ready", true, false, 1.0f, 0.35},
      {"an effect on time plays whole", false, false, 0.0f, 0.25},
      {"a late effect plays the rest it would still be playing", false, false, 0.1f, 0.15},
      {"a late one-shot plays the rest too", false, true, 0.1f, 0.15},
      {"an effect later than its length is never heard", false, false, 0.5f, 0.0},
      {"a one-shot later than its length is never heard", false, true, 0.5f, 0.0},
  };
  for (const Case& c : cases) {
    Reopen(test::TestClips());
    AudioSource& source = Source(c.loop ? "tone" : "blip");
    source.SetLoop(c.loop);
    if (c.oneShot) {
      source.PlayOneShot("blip");
    } else {
      source.Play();
      EXPECT_TRUE(source.isPlaying()) << c.what;
    }
    audio_->WaitForClips();
    Listen(1, c.late);
    audio_->PollInput();  // the fixture's system is not the engine's: hand the clips over here
    Listen(21);
    EXPECT_NEAR(SoundingSeconds(), c.sounding, 0.03) << c.what;
  }
}

}  // namespace
}  // namespace velkor::platform
