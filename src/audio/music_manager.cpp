/*
 * Starts and stops two looping music sources, one for the menu and one for the game. Neither call
 * touches the other source, so a caller switching between them must stop one and start the other.
 * A missing source makes a call do nothing.
 */
#include "audio/music_manager.h"

#include "platform/core/random.h"

namespace velkor {
namespace {

// Starts a source from the beginning, looping.
void PlayLooping(platform::AudioSource& source) {
  source.SetLoop(true);
  source.Play();
}

}  // namespace

void MusicManager::Start() {
  if (mute && gameMusic) gameMusic->SetVolume(0.0f);
}

void MusicManager::PlayMenuMusic(bool play) {
  if (!menuMusic) return;
  if (play) {
    PlayLooping(*menuMusic);
  } else {
    menuMusic->Stop();
  }
}

void MusicManager::PlayGameMusic(bool play) {
  if (!gameMusic) return;
  if (!play || musicList.empty()) {
    // An empty track list also stops the source, so the previous track does not play on.
    gameMusic->Stop();
    return;
  }
  const int index = platform::Random::Range(0, static_cast<int>(musicList.size()));
  gameMusic->SetClip(musicList[static_cast<std::size_t>(index)]);
  PlayLooping(*gameMusic);
}

void MusicManager::ChangeMusicPitch(float pitch) {
  if (gameMusic && gameMusic->hasClip()) gameMusic->SetPitch(pitch);
}

}  // namespace velkor
