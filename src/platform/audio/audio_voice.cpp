/*
 * Drives OpenAL sources for a clip and its one-shots, and runs a parallel clock that stands in
 * when the clip's source cannot answer. Play and PlayOneShot start a synthesised clip at once;
 * otherwise they note the request and ask for the clip to go next, and ClipReady later starts it,
 * using the clock to find how far in unless it loops. A source_ of 0 turns the OpenAL work off,
 * while a null system_ means the voice is detached.
 */
#include "platform/audio/audio_voice.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/openal_output.h"

namespace velkor::platform {
namespace {

// Paused counts as playing, which also keeps a paused one-shot from being taken for a free source.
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
  // Resuming restarts only sources in the paused state, so one started during a pause must be put
  // into it.
  if (system_->paused()) alSourcePause(source);
}

void AudioVoice::StartClip(const AudioClipPtr& clip, double offset) const {
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(system_->output()->Buffer(clip)));
  alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(offset));
  Start(source_);
}

void AudioVoice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
  if (system_ == nullptr) return;
  volume_ = volume;
  pitch_ = pitch;
  loop_ = loop;
  // The clock is set even with a device, because it answers IsPlaying and gives the start offset
  // while the clip waits.
  clockPlaying_ = true;
  clockLength_ = clip->Length();
  clockStart_ = 0.0;
  clockSince_ = system_->Clock();
  waitingClip_.reset();
  if (source_ == 0) return;
  // OpenAL refuses a new buffer on a source that is playing or paused.
  alSourceStop(source_);
  alSourcef(source_, AL_GAIN, volume);
  alSourcef(source_, AL_PITCH, std::max(pitch, 0.0f));
  alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  if (clip->synthesised()) {
    StartClip(clip, 0.0);
  } else {
    waitingClip_ = clip;
    system_->Prefer(*clip);
  }
}

void AudioVoice::Stop() {
  clockPlaying_ = false;
  waitingClip_.reset();
  // Without this a one-shot still waiting for its clip would sound after the stop.
  waitingShots_.clear();
  if (source_ == 0) return;
  alSourceStop(source_);
  for (const OneShot& shot : oneShots_) alSourceStop(shot.source);
}

// Started at clock 10 with pitch 1.2, the position at clock 12 is 2.4 s. It runs on past the
// clip's length, so callers compare the two.
double AudioVoice::ClockPosition() const {
  return clockStart_ + (system_->Clock() - clockSince_) * std::max(pitch_, 0.0f);
}

bool AudioVoice::IsPlaying() const {
  if (system_ == nullptr) return false;
  if (source_ != 0 && waitingClip_ == nullptr) return SourcePlays(source_);
  return clockPlaying_ && (loop_ || ClockPosition() < clockLength_);
}

void AudioVoice::PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) {
  if (system_ == nullptr || source_ == 0) return;
  if (clip->synthesised()) {
    StartOneShot(clip, volume, pitch, 0.0);
    return;
  }
  if (waitingShots_.size() == kMaxOneShots) waitingShots_.erase(waitingShots_.begin());
  waitingShots_.push_back({clip, volume, pitch, system_->Clock()});
  system_->Prefer(*clip);
}

void AudioVoice::StartOneShot(const AudioClipPtr& clip, float volume, float pitch, double offset) {
  // A free one-shot source, a new one while there are few, else the oldest.
  auto free = std::find_if(oneShots_.begin(), oneShots_.end(),
                           [](const OneShot& shot) { return !SourcePlays(shot.source); });
  if (free == oneShots_.end() && oneShots_.size() < kMaxOneShots) {
    oneShots_.push_back({NewSource(), 1.0f});
    free = oneShots_.end() - 1;
  } else if (free == oneShots_.end()) {
    // With all eight sounding, successive calls take slots 0, 1 and so on to 7, then 0 again.
    free = oneShots_.begin() + static_cast<std::ptrdiff_t>(nextOneShot_);
    nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
    alSourceStop(free->source);
  }
  // Kept so that SetVolume can work out the gain again: volume 0.5 and scale 0.8 give 0.4.
  free->volumeScale = volume;
  alSourcei(free->source, AL_BUFFER, static_cast<ALint>(system_->output()->Buffer(clip)));
  alSourcef(free->source, AL_GAIN, volume_ * volume);
  alSourcef(free->source, AL_PITCH, std::max(pitch, 0.0f));
  alSourcef(free->source, AL_SEC_OFFSET, static_cast<float>(offset));
  Start(free->source);
}

void AudioVoice::ClipReady(const AudioClipPtr& clip) {
  if (waitingClip_ == clip) {
    waitingClip_.reset();
    // Asked for at clock 5 with pitch 1 and ready at 5.3, a clip of 1 s starts 0.3 s in; one of
    // 0.2 s stays silent.
    const double position = loop_ ? 0.0 : ClockPosition();
    if (position < clockLength_) StartClip(clip, position);
  }
  for (auto shot = waitingShots_.begin(); shot != waitingShots_.end();) {
    if (shot->clip != clip) {
      ++shot;
      continue;
    }
    const double position = (system_->Clock() - shot->askedAt) * std::max(shot->pitch, 0.0f);
    if (position < clip->Length()) StartOneShot(clip, shot->volumeScale, shot->pitch, position);
    shot = waitingShots_.erase(shot);
  }
}

void AudioVoice::SetVolume(float volume) {
  volume_ = volume;
  if (source_ == 0) return;
  alSourcef(source_, AL_GAIN, volume);
  for (const OneShot& shot : oneShots_) alSourcef(shot.source, AL_GAIN, volume * shot.volumeScale);
}

void AudioVoice::SetPitch(float pitch) {
  if (system_ != nullptr && clockPlaying_) {
    // Keep the position reached at the old pitch.
    clockStart_ = ClockPosition();
    clockSince_ = system_->Clock();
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
    // Only a playing source is paused and only a paused one resumed, since playing a stopped
    // source would start its clip again.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  };
  apply(source_);
  for (const OneShot& shot : oneShots_) apply(shot.source);
}

// Runs from this voice's destructor or from the system's, before the output goes. Zeroing source_
// makes later calls skip OpenAL.
void AudioVoice::Release() {
  if (source_ != 0) alDeleteSources(1, &source_);
  for (OneShot& shot : oneShots_) alDeleteSources(1, &shot.source);
  oneShots_.clear();
  waitingClip_.reset();
  waitingShots_.clear();
  source_ = 0;
}

}  // namespace velkor::platform
