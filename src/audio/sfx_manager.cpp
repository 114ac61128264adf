/*
 * Passes volume settings on to groups of audio sources and plays one-shot clips. On waking it
 * borrows the music manager's two sources and then applies the saved volumes; in the reverse order
 * the music volume would reach no source. SetVolumes skips sources that are not set.
 */
#include "audio/sfx_manager.h"

#include <initializer_list>

#include "audio/music_manager.h"
#include "persistence/save_data.h"

namespace velkor {
namespace {

void SetVolumes(std::initializer_list<const platform::Ref<platform::AudioSource>*> sources, float volume) {
  for (const auto* source : sources) {
    if (*source) (*source)->SetVolume(volume);
  }
}

}  // namespace

void SFXManager::OnAwake() {
  // Without a music manager both music references stay empty, and SetVolumMusic has no effect.
  if (MusicManager* music = MusicManager::Instance()) {
    BGMusic = music->menuMusic;
    BG2Music = music->gameMusic;
  }
  SetVolumAllAudio(SaveData::VolumSound());
  SetVolumMusic(SaveData::VolumMusic());
}

void SFXManager::SetVolumAllAudio(float volum) {
  SetVolumes({&beepLow, &beepHigh, &scoreSFX, &menuButtonSFX, &levelUnlockedSFX, &soundFX}, volum);
}

void SFXManager::SetVolumMusic(float volum) { SetVolumes({&BGMusic, &BG2Music}, volum); }

void SFXManager::PlaySound(std::string_view sound) {
  if (soundFX) soundFX->PlayOneShot(sound);
}

}  // namespace velkor
