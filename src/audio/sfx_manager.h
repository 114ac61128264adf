#pragma once

#include <string_view>

#include "core/singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/ref.h"

namespace velkor {

// Holds the sound-effect sources and applies the two volume settings: one for the
// six effect sources, one for the two music sources.
class SFXManager : public SingletonBind<SFXManager> {
 public:
  static constexpr std::string_view TypeName = "velkor::SFXManager";

  platform::Ref<platform::AudioSource> beepLow;
  platform::Ref<platform::AudioSource> beepHigh;
  platform::Ref<platform::AudioSource> scoreSFX;
  platform::Ref<platform::AudioSource> menuButtonSFX;
  platform::Ref<platform::AudioSource> levelUnlockedSFX;
  // The shared one-shot source.
  platform::Ref<platform::AudioSource> soundFX;
  // The music manager's menu and game sources, taken when this manager wakes.
  platform::Ref<platform::AudioSource> BGMusic;
  platform::Ref<platform::AudioSource> BG2Music;

  template <class V>
  void Fields(V& v) {
    v("beepLow", beepLow);
    v("beepHigh", beepHigh);
    v("scoreSFX", scoreSFX);
    v("menuButtonSFX", menuButtonSFX);
    v("levelUnlockedSFX", levelUnlockedSFX);
    v("soundFX", soundFX);
  }

  void SetVolumAllAudio(float volum);
  void SetVolumMusic(float volum);
  // Plays the clip once on `soundFX`, on top of whatever it plays.
  void PlaySound(std::string_view sound);

 protected:
  void OnAwake() override;
};

}  // namespace velkor
