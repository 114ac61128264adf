#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_voice.h"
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
  }
  current = this;
}

AudioSystem::~AudioSystem() {
  for (AudioVoice* voice : voices_) {
    voice->Release();
    voice->system_ = nullptr;
  }
  output_.reset();
  if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetPaused(bool paused) {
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
  return (paused_ ? pausedSince_ : Time::RealTime()) - pausedTotal_;
}

void AudioSystem::Attach(AudioVoice& voice) { voices_.push_back(&voice); }

void AudioSystem::Detach(AudioVoice& voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
}

}  // namespace velkor::platform
