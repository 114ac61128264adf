#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe.h"

namespace velkor::platform {

// Plays a track's notes into one looping clip: notes ringing past the end carry on
// from the start, so the loop joins without a jump. Each distinct note (instrument,
// pitch, length) is synthesised once and mixed wherever it occurs.
AudioClip RenderTrack(const TrackRecipe& recipe);

}  // namespace velkor::platform
