#pragma once

#include <memory>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/engine/engine_system.h"

namespace velkor::platform {

class AudioVoice;
class OpenAlOutput;

// The game's audio: its clips and the output device. One exists at a time, reached
// through Current(); audio sources play through it. Without an output device (none
// found, or a headless run) sources keep their state and timing but make no sound.
class AudioSystem : public EngineSystem {
 public:
  enum class Output {
    Device,  // the default output device; when there is none, one warning and silence
    Silent,
  };

  AudioSystem(ClipLibrary clips, Output output);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // nullptr when there is none: sources then stay silent and never play.
  static AudioSystem* Current();

  const ClipLibrary& clips() const { return clips_; }
  bool silent() const { return output_ == nullptr; }

  // Pauses or resumes all output at once; sources started while paused begin on
  // resume.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Seconds of output so far, stopped while paused: the clock of silent playback.
  double Clock() const;

 private:
  friend class AudioVoice;
  void Attach(AudioVoice& voice);
  void Detach(AudioVoice& voice);
  OpenAlOutput* output() const { return output_.get(); }

  ClipLibrary clips_;
  std::unique_ptr<OpenAlOutput> output_;
  std::vector<AudioVoice*> voices_;
  bool paused_ = false;
  double pausedSince_ = 0.0;
  double pausedTotal_ = 0.0;
};

}  // namespace velkor::platform
