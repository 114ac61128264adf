#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

class AudioSystem;

// The playing side of one audio source: an OpenAL source for its clip plus a few for
// one-shots on top. Its clip's position is also kept on the system's clock, for the
// whole playback without a device and while its clip is still being synthesised, so
// it reports the same playing state either way. A clip asked for before it is
// synthesised sounds once it is: a looping one from its start, any other from where it
// would be by then, so a late effect ends when it would have and one later than its
// own length is never heard. A voice whose system has gone plays nothing.
class AudioVoice {
 public:
  explicit AudioVoice(AudioSystem& system);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // False once its system has gone.
  bool attached() const { return system_ != nullptr; }

  // Starts the clip from its beginning.
  void Play(const AudioClipPtr& clip, float volume, float pitch, bool loop);
  void Stop();
  // Whether the voice's own clip plays (one-shots not counted); a paused clip counts.
  bool IsPlaying() const;
  void PlayOneShot(const AudioClipPtr& clip, float volume, float pitch);

  void SetVolume(float volume);
  void SetPitch(float pitch);
  void SetLoop(bool loop);

 private:
  friend class AudioSystem;
  static constexpr std::size_t kMaxOneShots = 8;

  struct OneShot {
    unsigned source = 0;
    float volumeScale = 1.0f;
  };
  // A one-shot asked for while its clip is being synthesised.
  struct WaitingShot {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    float pitch = 1.0f;
    double askedAt = 0.0;  // on the system's clock
  };

  // Called by the system.
  void SetPaused(bool paused);
  void Release();
  void ClipReady(const AudioClipPtr& clip);

  unsigned NewSource() const;
  void Start(unsigned source) const;
  void StartClip(const AudioClipPtr& clip, double offset) const;
  void StartOneShot(const AudioClipPtr& clip, float volume, float pitch, double offset);
  double ClockPosition() const;

  AudioSystem* system_;
  unsigned source_ = 0;  // 0 without a device
  std::vector<OneShot> oneShots_;
  std::size_t nextOneShot_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;

  // The clip's position on the system's clock: `clockStart_` seconds at the clock
  // reading `clockSince_`.
  bool clockPlaying_ = false;
  float clockLength_ = 0.0f;
  double clockStart_ = 0.0;
  double clockSince_ = 0.0;
  AudioClipPtr waitingClip_;  // the clip played, while it is being synthesised
  std::vector<WaitingShot> waitingShots_;
};

}  // namespace velkor::platform
