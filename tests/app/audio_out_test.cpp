// --audio-out: a headless run's whole sound as a WAV file, through OpenAL Soft's
// loopback device, as long as the run's game time.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "app/program_test.h"
#include "platform/audio/pcm_analysis.h"
#include "platform/audio/wav_reading.h"

namespace velkor::testing {
namespace {

using AudioOutTest = ProgramTest;

// A 5 s run (a timeout) gives 5 s of 44.1 kHz 16-bit stereo with the menu music in
// it, and the same arguments give the same bytes.
TEST_F(AudioOutTest, AFiveSecondRunWritesFiveSecondsOfItsSoundTheSameEachTime) {
  std::string files[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path wav = scratch.Path() / ("run" + std::to_string(i) + ".wav");
    const Outcome run = Velkor("--headless --level 0 --play --seconds 5 --seed 3 --audio-out " + wav.string() +
                               " --data-dir " + FreshDataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    files[i] = ReadFile(wav);
    if (i > 0) continue;
    const test::WavFile sound = test::ReadWav(wav);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.bitsPerSample, 16);
    EXPECT_EQ(sound.frames(), 5u * 44100u);
    EXPECT_GT(test::Rms(std::span<const std::int16_t>(sound.samples).subspan(2 * 44100, 2 * 44100)), 300.0);
  }
  EXPECT_TRUE(files[0] == files[1]) << "the recordings differ";
}

}  // namespace
}  // namespace velkor::testing
