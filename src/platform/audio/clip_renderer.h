#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/recipe.h"

namespace velkor::platform {

// Mixes a clip's layers into one clip of the recipe's length. A looping clip's end
// runs on into its start.
AudioClip RenderClip(const ClipRecipe& recipe);

}  // namespace velkor::platform
