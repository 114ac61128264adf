/*
 * Keeps the playback settings of a component and passes them on to a voice, which is made only
 * when something is first played. The setters for volume, pitch and loop store the value and also
 * update a voice that already exists, so a change counts whether it comes before or during
 * playback. Enabling may start the clip, and disabling stops it along with its one-shots.
 */
#include "platform/audio/audio_source.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/audio/audio_voice.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace velkor::platform {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::AudioSource() = default;
// Defined here because destroying the voice needs the complete AudioVoice type, which the header
// only declares.
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::string_view name) { clip_ = std::string(name); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != nullptr) voice_->SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_ != nullptr) voice_->SetPitch(pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != nullptr) voice_->SetLoop(loop_);
}

void AudioSource::Play() {
  AudioVoice* voice = Voice();
  if (voice == nullptr || clip_.empty()) return;
  if (const AudioClipPtr clip = Resolve(clip_)) voice->Play(clip, volume_, pitch_, loop_);
}

void AudioSource::Stop() {
  if (voice_ != nullptr) voice_->Stop();
}

bool AudioSource::isPlaying() const { return voice_ != nullptr && voice_->IsPlaying(); }

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
  AudioVoice* voice = Voice();
  if (voice == nullptr) return;
  if (const AudioClipPtr resolved = Resolve(clip)) voice->PlayOneShot(resolved, volumeScale, pitch_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioVoice* AudioSource::Voice() {
  AudioSystem* system = AudioSystem::Current();
  // A voice can outlive its system but then plays nothing; dropping it lets the source play
  // through a later system.
  if (voice_ != nullptr && !voice_->attached()) voice_.reset();
  if (voice_ == nullptr && system != nullptr) {
    voice_ = std::make_unique<AudioVoice>(*system);
    // Play passes these settings itself, but a one-shot takes the source's volume from the voice,
    // so a new voice must have it first.
    voice_->SetVolume(volume_);
    voice_->SetPitch(pitch_);
    voice_->SetLoop(loop_);
  }
  return voice_.get();
}

AudioClipPtr AudioSource::Resolve(std::string_view name) const {
  AudioClipPtr clip = AudioSystem::Current()->clips().Find(name);
  if (clip == nullptr) {
    Log::Error(fmt::format("[AudioSource] {0}: no clip named \"{1}\"", gameObject().name(), name));
  }
  return clip;
}

}  // namespace velkor::platform
