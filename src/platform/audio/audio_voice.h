#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

class AudioSystem;

// The playing side of one audio source: an OpenAL source for its clip plus a few for
// one-shots on top, or, without a device, the same timing kept on the system's clock.
// A voice whose system has gone plays nothing.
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

  // Called by the system.
  void SetPaused(bool paused);
  void Release();

  unsigned NewSource() const;
  void Start(unsigned source) const;
  double SilentPosition() const;

  AudioSystem* system_;
  unsigned source_ = 0;  // 0 without a device
  std::vector<OneShot> oneShots_;
  std::size_t nextOneShot_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;

  // Silent playback: position in seconds at the clock reading `silentSince`.
  bool silentPlaying_ = false;
  float silentLength_ = 0.0f;
  double silentStart_ = 0.0;
  double silentSince_ = 0.0;
};

}  // namespace velkor::platform
