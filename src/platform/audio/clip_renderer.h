#pragma once

#include <cstddef>

#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe.h"

namespace velkor::platform {

// The clip's length in samples, without synthesising it.
std::size_t ClipFrames(const ClipRecipe& recipe);

// Mixes a clip's layers into one clip of the recipe's length. A looping clip's end
// runs on into its start.
AudioClip RenderClip(const ClipRecipe& recipe);

}  // namespace velkor::platform
