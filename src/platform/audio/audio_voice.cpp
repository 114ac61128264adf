#include "platform/audio/audio_voice.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/openal_output.h"

namespace velkor::platform {
namespace {

bool SourcePlays(unsigned source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace

AudioVoice::AudioVoice(AudioSystem& system) : system_(&system) {
  system.Attach(*this);
  if (system.output() != nullptr) source_ = NewSource();
}

AudioVoice::~AudioVoice() {
  if (system_ == nullptr) return;
  Release();
  system_->Detach(*this);
}

// A 2-D source: at the listener, never attenuated by distance.
unsigned AudioVoice::NewSource() const {
  ALuint source = 0;
  alGenSources(1, &source);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

void AudioVoice::Start(unsigned source) const {
  alSourcePlay(source);
  if (system_->paused()) alSourcePause(source);
}

void AudioVoice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
  if (system_ == nullptr) return;
  volume_ = volume;
  pitch_ = pitch;
  loop_ = loop;
  if (source_ == 0) {
    silentPlaying_ = true;
    silentLength_ = clip->Length();
    silentStart_ = 0.0;
    silentSince_ = system_->Clock();
    return;
  }
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(system_->output()->Buffer(clip)));
  alSourcef(source_, AL_GAIN, volume);
  alSourcef(source_, AL_PITCH, std::max(pitch, 0.0f));
  alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Start(source_);
}

void AudioVoice::Stop() {
  silentPlaying_ = false;
  if (source_ == 0) return;
  alSourceStop(source_);
  for (const OneShot& shot : oneShots_) alSourceStop(shot.source);
}

double AudioVoice::SilentPosition() const {
  return silentStart_ + (system_->Clock() - silentSince_) * std::max(pitch_, 0.0f);
}

bool AudioVoice::IsPlaying() const {
  if (system_ == nullptr) return false;
  if (source_ != 0) return SourcePlays(source_);
  return silentPlaying_ && (loop_ || SilentPosition() < silentLength_);
}

void AudioVoice::PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) {
  if (system_ == nullptr || source_ == 0) return;
  // A free one-shot source, a new one while there are few, else the oldest.
  auto free = std::find_if(oneShots_.begin(), oneShots_.end(),
                           [](const OneShot& shot) { return !SourcePlays(shot.source); });
  if (free == oneShots_.end() && oneShots_.size() < kMaxOneShots) {
    oneShots_.push_back({NewSource(), 1.0f});
    free = oneShots_.end() - 1;
  } else if (free == oneShots_.end()) {
    free = oneShots_.begin() + static_cast<std::ptrdiff_t>(nextOneShot_);
    nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
    alSourceStop(free->source);
  }
  free->volumeScale = volume;
  alSourcei(free->source, AL_BUFFER, static_cast<ALint>(system_->output()->Buffer(clip)));
  alSourcef(free->source, AL_GAIN, volume_ * volume);
  alSourcef(free->source, AL_PITCH, std::max(pitch, 0.0f));
  Start(free->source);
}

void AudioVoice::SetVolume(float volume) {
  volume_ = volume;
  if (source_ == 0) return;
  alSourcef(source_, AL_GAIN, volume);
  for (const OneShot& shot : oneShots_) alSourcef(shot.source, AL_GAIN, volume * shot.volumeScale);
}

void AudioVoice::SetPitch(float pitch) {
  if (source_ == 0 && system_ != nullptr && silentPlaying_) {
    // Keep the position reached at the old pitch.
    silentStart_ = SilentPosition();
    silentSince_ = system_->Clock();
  }
  pitch_ = pitch;
  if (source_ != 0) alSourcef(source_, AL_PITCH, std::max(pitch, 0.0f));
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (source_ != 0) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetPaused(bool paused) {
  if (source_ == 0) return;
  const auto apply = [paused](unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  };
  apply(source_);
  for (const OneShot& shot : oneShots_) apply(shot.source);
}

void AudioVoice::Release() {
  if (source_ != 0) alDeleteSources(1, &source_);
  for (OneShot& shot : oneShots_) alDeleteSources(1, &shot.source);
  oneShots_.clear();
  source_ = 0;
}

}  // namespace velkor::platform
