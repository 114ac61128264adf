#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace velkor::test {

// The clips of tests/data/audio: "tone" (441 Hz, 1 s, looping, amplitude 0.5),
// "blip" (882 Hz, 0.3 s) and the one-bar tracks "track_a", "track_b", "track_c".
inline platform::ClipLibrary TestClips() {
  return platform::ClipLibrary::Load(VELKOR_TEST_DATA_DIR "/audio");
}

// An engine with an audio system of the test clips.
class AudioTest : public testing::EngineTest {
 protected:
  explicit AudioTest(platform::AudioSystem::Output output = platform::AudioSystem::Output::Silent)
      : audio_(std::make_unique<platform::AudioSystem>(TestClips(), output)) {}

  platform::AudioSource& Source(const char* clip, const char* name = "Speaker") {
    auto& source = platform::GameObject::Create(name).AddComponent<platform::AudioSource>();
    source.SetClip(clip);
    return source;
  }

  std::unique_ptr<platform::AudioSystem> audio_;
};

}  // namespace velkor::test
