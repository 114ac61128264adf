/*
 * Opens OpenAL either on the default device or on a loopback device that mixes into the caller's
 * memory, and uploads clips to it. Both ways of opening quiet the libraries first and end in
 * WithContext, which makes the new context current. Uploading and the destructor's buffer clean-up
 * rely on that context still being current.
 */
#include "platform/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>
#include <stdlib.h>

namespace velkor::platform {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card, OpenAL Soft's probe makes ALSA and OpenAL Soft
// print a screenful of their own lines; the audio system reports the outcome in one
// line instead. OpenAL Soft's log can still be asked for with ALSOFT_LOGLEVEL.
void QuietAudioLibraries() {
  snd_lib_error_set_handler(IgnoreAlsaMessage);
  // The last argument, 0, keeps a value already in the environment. OpenAL Soft reads the variable
  // as it starts up, so this comes before the first ALC call.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open() {
  QuietAudioLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
  return WithContext(device, nullptr, nullptr);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int sampleRate) {
  QuietAudioLibraries();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  const auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  const auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || formatSupported == nullptr || renderSamples == nullptr) return nullptr;
  ALCdevice* device = openLoopback(nullptr);
  if (device == nullptr) return nullptr;
  if (formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
    alcCloseDevice(device);
    return nullptr;
  }
  // A loopback context has to be told its channels, sample type and rate; the final 0 ends the
  // list of pairs.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  return WithContext(device, attributes, renderSamples);
}

// Takes over `device`: on failure it is closed here, otherwise the output's destructor closes it,
// so callers must not.
std::unique_ptr<OpenAlOutput> OpenAlOutput::WithContext(ALCdevice* device, const ALCint* attributes,
                                                        LPALCRENDERSAMPLESSOFT renderSamples) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, renderSamples));
}

OpenAlOutput::~OpenAlOutput() {
  // Buffers go while the context is current. The context is then released before it is destroyed,
  // and the device is closed last because it cannot close while a context remains.
  for (auto& [address, entry] : buffers_) alDeleteBuffers(1, &entry.second);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlOutput::Render(std::span<std::int16_t> stereo) {
  // OpenAL counts frames, each a left and right pair: 960 values are 480 frames.
  renderSamples_(device_, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

// The samples are copied at the first call for a clip, so they must be filled in by then; later
// calls return the same buffer without looking at them again.
unsigned OpenAlOutput::Buffer(const AudioClipPtr& clip) {
  const auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) return found->second.second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
  return buffer;
}

}  // namespace velkor::platform
