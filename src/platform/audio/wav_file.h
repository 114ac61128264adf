#pragma once

#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Writes the clip as a 16-bit mono PCM WAV file; throws std::runtime_error when the
// file cannot be written.
void WriteWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace velkor::platform
