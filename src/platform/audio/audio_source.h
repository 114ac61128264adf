#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace velkor::platform {

class AudioVoice;

// Plays one clip of the audio system, named as in the recipes, at its volume (0 … 1)
// and pitch (1 = as recorded; 1.2 plays 20 % higher and faster), once or looping, and
// one-shot clips on top of it. Volume changes reach one-shots still sounding. With
// `playOnAwake` it starts whenever it becomes active and enabled; it stops when it
// stops being so.
class AudioSource : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::AudioSource";

  AudioSource();
  // Copies the authored settings; the copy plays nothing yet.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  template <class V>
  void Fields(V& v) {
    v("clip", clip_);
    v("volume", volume_);
    v("pitch", pitch_);
    v("loop", loop_);
    v("playOnAwake", playOnAwake_);
  }

  // The clip's name; empty for none.
  const std::string& clip() const { return clip_; }
  bool hasClip() const { return !clip_.empty(); }
  // Takes effect on the next Play.
  void SetClip(std::string_view name);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning (again, if it plays).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once at volume × volumeScale, beside whatever the source plays.
  void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioVoice* Voice();
  // The clip of that name; logs an error and gives nullptr when there is none.
  AudioClipPtr Resolve(std::string_view name) const;

  std::string clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  std::unique_ptr<AudioVoice> voice_;
};

}  // namespace velkor::platform
