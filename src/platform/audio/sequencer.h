#pragma once

#include <cstddef>
#include <stop_token>

#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe.h"

namespace velkor::platform {

// The track's length in samples, without synthesising it.
std::size_t TrackFrames(const TrackRecipe& recipe);

// Plays a track's notes into one looping clip: notes ringing past the end carry on
// from the start, so the loop joins without a jump. Each distinct note (instrument,
// pitch, length) is synthesised once and mixed wherever it occurs. A requested stop
// cuts it short; the clip is then of no use.
AudioClip RenderTrack(const TrackRecipe& recipe, std::stop_token stop = {});

}  // namespace velkor::platform
