#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/ref.h"

namespace velkor {

// Plays the menu track and the game tracks, and bends the game music's pitch.
class MusicManager : public SingletonBind<MusicManager> {
 public:
  static constexpr std::string_view TypeName = "velkor::MusicManager";

  // Silences the game music when the manager starts.
  bool mute = false;
  // Names of the game tracks; one is picked at random each time game music starts.
  std::vector<std::string> musicList;
  platform::Ref<platform::AudioSource> menuMusic;
  platform::Ref<platform::AudioSource> gameMusic;

  template <class V>
  void Fields(V& v) {
    v("mute", mute);
    v("musicList", musicList);
    v("menuMusic", menuMusic);
    v("gameMusic", gameMusic);
  }

  // After every component of its frame has woken, so `mute` wins over the stored
  // music volume that the effects manager applies when it wakes.
  void Start() override;

  void PlayMenuMusic(bool play);
  void PlayGameMusic(bool play);
  // Only the game music's pitch changes, and only once it has a track.
  void ChangeMusicPitch(float pitch);
};

}  // namespace velkor
