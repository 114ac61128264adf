// Recording a run's sound through OpenAL Soft's loopback device, in step with game
// time: no sound card, no waiting on a clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "platform/audio/audio_recording.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/wav_reading.h"
#include "platform/core/time.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

constexpr std::size_t kFrameSamples = 735;  // 44100 / 60

class RecordingTest : public test::AudioTest {
 protected:
  RecordingTest()
      : AudioTest(test::SynthesisedTestClips(), AudioSystem::Output::Loopback),
        file_(folder_.Path() / "run.wav"),
        recording_(*audio_, file_) {}

  // Frames of the engine, each recorded as the frame loop would, last in the frame.
  void RecordedFrames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) {
      Frames(1, seconds);
      recording_.Render();
    }
  }

  platform::TempFolder folder_;
  std::filesystem::path file_;
  AudioRecording recording_;
};

TEST_F(RecordingTest, EachFrameAddsExactlyTheSamplesOfTheGameTimeItAdvanced) {
  struct Case {
    float timeScale;
    int frames;
    float seconds;
    std::uint64_t added;
  };
  constexpr Case kCases[] = {
      {1.0f, 1, kFrame, 735},    {1.0f, 59, kFrame, 59 * 735}, {0.0f, 10, kFrame, 0},
      {0.5f, 60, kFrame, 22050}, {1.0f, 3, 0.1f, 13230},
  };
  for (const Case& c : kCases) {
    Time::SetTimeScale(c.timeScale);
    const std::uint64_t before = recording_.frames();
    RecordedFrames(c.frames, c.seconds);
    EXPECT_EQ(recording_.frames() - before, c.added) << "scale " << c.timeScale << ", " << c.frames << " frames";
    EXPECT_EQ(recording_.frames(), static_cast<std::uint64_t>(std::llround(Time::GameTime() * 44100.0)));
  }
  Time::SetTimeScale(1.0f);
}

// The tone at full volume, then at half, then stopped: the file is 16-bit stereo at
// 44100 Hz, both channels alike, the tone at 441 Hz and half as loud in the second
// part, and silence (but for the dither) once it has stopped.
TEST_F(RecordingTest, TheFileHoldsWhatTheSourcesPlayInBothChannels) {
  AudioSource& source = Source("tone");
  source.SetLoop(true);
  source.Play();
  RecordedFrames(30);
  source.SetVolume(0.5f);
  RecordedFrames(30);
  source.Stop();
  RecordedFrames(30);
  recording_.Close();

  const test::WavFile wav = test::ReadWav(file_);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, 44100);
  EXPECT_EQ(wav.bitsPerSample, 16);
  EXPECT_EQ(wav.byteRate, 44100u * 4);
  EXPECT_EQ(wav.blockAlign, 4);
  ASSERT_EQ(wav.frames(), 90 * kFrameSamples);
  // Both channels alike but for the output's dither of a step or two.
  const std::vector<std::int16_t> left = wav.Channel(0);
  const std::vector<std::int16_t> right = wav.Channel(1);
  int largestDifference = 0;
  for (std::size_t i = 0; i < left.size(); ++i) largestDifference = std::max(largestDifference, std::abs(left[i] - right[i]));
  EXPECT_LE(largestDifference, 2);

  // The middle 0.4 s of each half second, away from the changes.
  const auto part = [&left](std::size_t index) {
    return std::span<const std::int16_t>(left).subspan(index * 30 * kFrameSamples + 2205, 17640);
  };
  // A centred source sounds 3 to 6 dB below the mono tone in each channel.
  const double full = test::Rms(part(0));
  const double monoRms = 0.5 * 32767.0 / std::sqrt(2.0);
  EXPECT_GE(full, 0.5 * monoRms);
  EXPECT_LE(full, 0.71 * monoRms);
  EXPECT_NEAR(test::ZeroCrossings(part(0)) / 0.4 / 2.0, 441.0, 3.0);
  EXPECT_NEAR(test::Rms(part(1)) / full, 0.5, 0.01);
  EXPECT_LE(test::Peak(part(2)), 2.0);
}

}  // namespace
}  // namespace velkor::platform
