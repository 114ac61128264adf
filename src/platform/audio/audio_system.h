#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/engine/engine_system.h"

namespace velkor::platform {

class AudioVoice;
class ClipSynthesiser;
class OpenAlOutput;

// The game's audio: its clips and the output device. One exists at a time, reached
// through Current(); audio sources play through it. Without an output device (none
// found, or a headless run) sources keep their state and timing but make no sound,
// and no clip is ever synthesised: lengths come from the recipes. With a device, a
// worker synthesises the clips from the start, effects first and any clip asked for
// before its turn next, and each is handed to its sources at the start of a frame. A
// loopback output is a device that mixes only when asked, for recording a run.
class AudioSystem : public EngineSystem {
 public:
  enum class Output {
    Device,  // the default output device; when there is none, one warning and silence
    Silent,
    Loopback,  // mixed only when RenderLoopback asks, into the caller's samples
  };

  // Throws AudioError when a loopback output cannot be opened.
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

  // Blocks until every clip is synthesised; they reach their sources at the start of
  // the next frame. For runs that must hear every clip from the first frame on.
  void WaitForClips();

  // Hands the clips synthesised since the last frame to their sources.
  void PollInput() override;

  // A loopback output only: mixes what the sources play over the next
  // stereo.size() / 2 frames of AudioClip::kSampleRate into `stereo` (16-bit, left and
  // right interleaved), advancing the sources by as much.
  void RenderLoopback(std::span<std::int16_t> stereo);

 private:
  friend class AudioVoice;
  void Attach(AudioVoice& voice);
  void Detach(AudioVoice& voice);
  // A source asks for a clip still to be synthesised: it goes next.
  void Prefer(const AudioClip& clip);
  OpenAlOutput* output() const { return output_.get(); }

  ClipLibrary clips_;
  std::unique_ptr<OpenAlOutput> output_;
  std::unique_ptr<ClipSynthesiser> synthesiser_;
  std::size_t clipsToCome_ = 0;
  std::vector<AudioVoice*> voices_;
  bool paused_ = false;
  double pausedSince_ = 0.0;
  double pausedTotal_ = 0.0;
};

}  // namespace velkor::platform
