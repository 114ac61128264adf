// The default output device, as a player's run plays through it: here OpenAL Soft's
// wave writer, which mixes in real time on a thread of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/wave_output.h"

namespace velkor::platform {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kRate = 44100;
constexpr double kToneAmplitude = 0.5 * 32767.0;

AudioSystem::Output WaveDevice() {
  test::WaveOutput::Get();
  return AudioSystem::Output::Device;
}

class WaveOutputTest : public test::AudioTest {
 protected:
  WaveOutputTest() : AudioTest(test::SynthesisedTestClips(), WaveDevice()) {}
};

// The sounding part of the samples, without its first and last 50 ms.
std::span<const std::int16_t> Steady(const std::vector<std::int16_t>& samples) {
  const auto loud = [](std::int16_t sample) { return std::abs(sample) > 100; };
  const auto first = static_cast<std::size_t>(std::find_if(samples.begin(), samples.end(), loud) - samples.begin());
  const auto last = static_cast<std::size_t>(std::find_if(samples.rbegin(), samples.rend(), loud).base() - samples.begin());
  const std::size_t margin = kRate / 20;
  if (last < first + 3 * margin) return {};
  return std::span<const std::int16_t>(samples).subspan(first + margin, last - first - 2 * margin);
}

// The writer is waited for, not timed: the tone has sounded once half a second more of
// output has been written after it started, however long the machine takes for it.
TEST_F(WaveOutputTest, TheDevicePlaysTheSourcesAtTheirLevelAndPitch) {
  ASSERT_FALSE(audio_->silent());
  test::WaveOutput& output = test::WaveOutput::Get();
  AudioSource& source = Source("tone");
  source.SetLoop(true);
  const std::uintmax_t before = output.BytesWritten();
  source.Play();
  ASSERT_TRUE(output.WaitForBytes(before + kRate * sizeof(std::int16_t) / 2, 60s))
      << output.BytesWritten() << " bytes written";
  audio_.reset();

  const std::vector<std::int16_t> samples = output.Samples();
  const auto steady = Steady(samples);
  ASSERT_GT(steady.size(), kRate / 5);
  EXPECT_NEAR(test::Peak(steady), kToneAmplitude, kToneAmplitude * 0.02);
  EXPECT_NEAR(test::ZeroCrossings(steady) / static_cast<double>(steady.size()) * kRate / 2.0, 441.0, 3.0);
}

}  // namespace
}  // namespace velkor::platform
