#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace velkor::test {

// The clips of tests/data/audio: "tone" (441 Hz, 1 s, looping, amplitude 0.5),
// "blip" (882 Hz, 0.3 s, sounding for its first 0.25 s) and the one-bar tracks
// "track_a", "track_b", "track_c". Their lengths only: nothing is synthesised yet.
inline platform::ClipLibrary TestClips() {
  return platform::ClipLibrary::Load(VELKOR_TEST_DATA_DIR "/audio");
}

// The same, every clip synthesised.
inline platform::ClipLibrary SynthesisedTestClips() {
  platform::ClipLibrary clips = TestClips();
  clips.SynthesiseAll();
  return clips;
}

// An engine with an audio system of the test clips.
class AudioTest : public testing::EngineTest {
 protected:
  AudioTest() : audio_(std::make_unique<platform::AudioSystem>(TestClips(), platform::AudioSystem::Output::Silent)) {}
  AudioTest(platform::ClipLibrary clips, platform::AudioSystem::Output output)
      : audio_(std::make_unique<platform::AudioSystem>(std::move(clips), output)) {}

  platform::AudioSource& Source(const char* clip, const char* name = "Speaker") {
    auto& source = platform::GameObject::Create(name).AddComponent<platform::AudioSource>();
    source.SetClip(clip);
    return source;
  }

  std::unique_ptr<platform::AudioSystem> audio_;
};

}  // namespace velkor::test
