// Audio through OpenAL Soft to its wave-writer backend: what the listener would hear.
#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <thread>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/wave_output.h"

namespace velkor::platform {
namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::int16_t>;

constexpr std::size_t kRate = 44100;
constexpr double kToneAmplitude = 0.5 * 32767.0;

AudioSystem::Output WaveDevice() {
  test::WaveOutput::Get();
  return AudioSystem::Output::Device;
}

class WaveOutputTest : public test::AudioTest {
 protected:
  WaveOutputTest() : AudioTest(test::SynthesisedTestClips(), WaveDevice()) {}

  // Closes the output and returns what it wrote.
  Samples Capture() {
    audio_.reset();
    return test::WaveOutput::Get().Samples();
  }
  // A new output, its clips synthesised already, or still to be on its worker.
  void Reopen(ClipLibrary clips = test::SynthesisedTestClips()) {
    audio_.reset();
    audio_ = std::make_unique<AudioSystem>(std::move(clips), WaveDevice());
  }

  // From the first to the last sample that sounds, in seconds.
  static double SoundingSeconds(const Samples& samples) {
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 100; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return 0.0;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return static_cast<double>(last - first) / kRate;
  }

  // The sounding part, without its first and last 50 ms.
  static std::span<const std::int16_t> Steady(const Samples& samples) {
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 100; };
    const auto first = static_cast<std::size_t>(std::find_if(samples.begin(), samples.end(), loud) - samples.begin());
    const auto last = static_cast<std::size_t>(std::find_if(samples.rbegin(), samples.rend(), loud).base() - samples.begin());
    const std::size_t margin = kRate / 20;
    if (last < first + 3 * margin) return {};
    return std::span<const std::int16_t>(samples).subspan(first + margin, last - first - 2 * margin);
  }
};

TEST_F(WaveOutputTest, VolumeScalesTheAmplitude) {
  double peaks[2] = {};
  const float volumes[2] = {1.0f, 0.5f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) Reopen();
    AudioSource& source = Source("tone");
    source.SetLoop(true);
    source.SetVolume(volumes[i]);
    source.Play();
    std::this_thread::sleep_for(300ms);
    peaks[i] = test::Peak(Steady(Capture()));
  }
  EXPECT_NEAR(peaks[0], kToneAmplitude, kToneAmplitude * 0.02);
  EXPECT_NEAR(peaks[1] / peaks[0], 0.5, 0.01);
}

TEST_F(WaveOutputTest, PitchRaisesTheFrequency) {
  double rates[2] = {};  // zero crossings per sample
  const float pitches[2] = {1.0f, 1.2f};
  for (int i = 0; i < 2; ++i) {
    if (i > 0) Reopen();
    AudioSource& source = Source("tone");
    source.SetLoop(true);
    source.SetPitch(pitches[i]);
    source.Play();
    std::this_thread::sleep_for(400ms);
    const Samples samples = Capture();
    const auto steady = Steady(samples);
    ASSERT_GT(steady.size(), kRate / 10);
    rates[i] = test::ZeroCrossings(steady) / static_cast<double>(steady.size());
  }
  EXPECT_NEAR(rates[0] * kRate / 2.0, 441.0, 3.0);
  EXPECT_NEAR(rates[1] / rates[0], 1.2, 0.01);
}

TEST_F(WaveOutputTest, ThePauseSilencesAllOutputUntilResumed) {
  for (const bool resume : {false, true}) {
    if (resume) Reopen();
    AudioSource& playing = Source("tone");
    playing.SetLoop(true);
    playing.Play();
    std::this_thread::sleep_for(250ms);
    audio_->SetPaused(true);
    AudioSource& startedWhilePaused = Source("tone", "Late");
    startedWhilePaused.SetLoop(true);
    startedWhilePaused.SetPitch(1.5f);  // another frequency, so the two tones add up
    startedWhilePaused.Play();
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(playing.isPlaying());
    if (resume) {
      audio_->SetPaused(false);
      std::this_thread::sleep_for(300ms);
    }
    const Samples samples = Capture();
    ASSERT_GT(samples.size(), kRate / 2);
    const auto tail = std::span<const std::int16_t>(samples).last(kRate / 5);
    const auto start = std::span<const std::int16_t>(samples).first(kRate / 4);
    EXPECT_NEAR(test::Peak(start), kToneAmplitude, kToneAmplitude * 0.02) << "resume " << resume;
    if (resume) {
      // Both tones sound after the pause.
      EXPECT_GT(test::Peak(tail), kToneAmplitude * 1.5);
    } else {
      EXPECT_EQ(test::Peak(tail), 0.0);
    }
  }
}

TEST_F(WaveOutputTest, OneShotsPlayOnTopWithoutTakingTheSource) {
  AudioSource& source = Source("tone");
  source.SetVolume(0.5f);
  source.PlayOneShot("blip");
  EXPECT_FALSE(source.isPlaying());
  std::this_thread::sleep_for(400ms);
  const double alone = test::Peak(std::span<const std::int16_t>(Capture()));
  EXPECT_NEAR(alone, 0.5 * kToneAmplitude, kToneAmplitude * 0.02);

  Reopen();
  AudioSource& both = Source("tone");
  both.SetLoop(true);
  both.Play();
  std::this_thread::sleep_for(100ms);
  both.PlayOneShot("blip");
  both.PlayOneShot("blip");
  EXPECT_TRUE(both.isPlaying());
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(test::Peak(std::span<const std::int16_t>(Capture())), 1.5 * kToneAmplitude);
}

// Each source below asks for its clip before the worker has synthesised any, and the
// clips reach the sources `late` seconds on.
TEST_F(WaveOutputTest, ClipsAskedForBeforeTheyAreSynthesisedSoundOnceTheyAre) {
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
    Frames(1, c.late);
    audio_->PollInput();  // the fixture's system is not the engine's: hand the clips over here
    std::this_thread::sleep_for(350ms);
    const double sounding = SoundingSeconds(Capture());
    if (c.loop) {
      EXPECT_GT(sounding, 0.3) << c.what;  // until the output closes
    } else {
      EXPECT_NEAR(sounding, c.sounding, 0.03) << c.what;
    }
  }
}

}  // namespace
}  // namespace velkor::platform
