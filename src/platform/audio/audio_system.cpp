/*
 * Owns the clips and the output and links them to the voices, which register themselves here. With
 * an output, a worker gets the queue of clips at construction; PollInput then moves finished
 * samples into the library first and tells the voices afterwards. Pausing stops both the sources
 * and the clock by which voices measure their positions.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_error.h"
#include "platform/audio/audio_voice.h"
#include "platform/audio/clip_synthesiser.h"
#include "platform/audio/openal_output.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace velkor::platform {
namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(ClipLibrary clips, Output output) : clips_(std::move(clips)) {
  if (output == Output::Device) {
    output_ = OpenAlOutput::Open();
    if (output_ == nullptr) Log::Warning("[Audio] No audio output device: the game runs without sound");
  } else if (output == Output::Loopback) {
    output_ = OpenAlOutput::OpenLoopback(AudioClip::kSampleRate);
    if (output_ == nullptr) throw AudioError("OpenAL Soft's loopback device (ALC_SOFT_loopback) cannot be opened");
  }
  if (output_ != nullptr) {
    std::vector<ClipSynthesis> queue = clips_.Unsynthesised();
    clipsToCome_ = queue.size();
    if (!queue.empty()) synthesiser_ = std::make_unique<ClipSynthesiser>(std::move(queue));
  }
  // Set last, so a constructor that throws leaves the current system as it was.
  current = this;
}

AudioSystem::~AudioSystem() {
  // The worker is destroyed first, and voices delete their OpenAL sources while the output still
  // exists. Clearing system_ keeps a voice destroyed later from calling Detach on this object.
  synthesiser_.reset();
  for (AudioVoice* voice : voices_) {
    voice->Release();
    voice->system_ = nullptr;
  }
  output_.reset();
  if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetPaused(bool paused) {
  // A repeated pause must not move pausedSince_, or the time paused so far would count as played.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    pausedSince_ = Time::RealTime();
  } else {
    pausedTotal_ += Time::RealTime() - pausedSince_;
  }
  for (AudioVoice* voice : voices_) voice->SetPaused(paused);
}

double AudioSystem::Clock() const {
  // Paused from 10 to 14 s of real time, the clock stays at 10 and then reads 11 at 15.
  return (paused_ ? pausedSince_ : Time::RealTime()) - pausedTotal_;
}

void AudioSystem::WaitForClips() {
  if (synthesiser_ != nullptr) synthesiser_->Wait();
}

void AudioSystem::PollInput() {
  if (synthesiser_ == nullptr) return;
  for (SynthesisedClip& finished : synthesiser_->TakeFinished()) {
    clips_.Fill(finished.name, std::move(finished.samples));
    const AudioClipPtr clip = clips_.Find(finished.name);
    for (AudioVoice* voice : voices_) voice->ClipReady(clip);
    --clipsToCome_;
  }
  if (clipsToCome_ == 0) synthesiser_.reset();
}

void AudioSystem::RenderLoopback(std::span<std::int16_t> stereo) {
  if (output_ != nullptr && output_->loopback()) output_->Render(stereo);
}

void AudioSystem::Attach(AudioVoice& voice) { voices_.push_back(&voice); }

void AudioSystem::Detach(AudioVoice& voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
}

void AudioSystem::Prefer(const AudioClip& clip) {
  if (synthesiser_ != nullptr) synthesiser_->Prefer(clip.name);
}

}  // namespace velkor::platform
