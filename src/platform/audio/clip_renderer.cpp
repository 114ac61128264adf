/*
 * Turns a clip's recipe into 16-bit samples: each layer is rendered as one note and added to a
 * shared float buffer, and a loop's end is blended into its start.
 */
#include "platform/audio/clip_renderer.h"

#include <cmath>

namespace velkor::platform {

std::size_t ClipFrames(const ClipRecipe& recipe) {
  return static_cast<std::size_t>(std::lround(recipe.length * AudioClip::kSampleRate));
}

AudioClip RenderClip(const ClipRecipe& recipe) {
  const int rate = AudioClip::kSampleRate;
  const std::size_t length = ClipFrames(recipe);
  const auto fade = recipe.loop ? static_cast<std::size_t>(std::lround(kLoopCrossfadeSeconds * rate)) : 0;
  // A loop's extra tail is what CrossfadeLoop blends from; it is cut off again there, so the clip
  // keeps the recipe's length.
  std::vector<float> mix(length + fade);
  for (const ClipLayer& layer : recipe.layers) {
    const auto offset = static_cast<std::size_t>(std::lround(layer.start * rate));
    MixInto(mix, RenderNote(layer.voice, layer.note, rate), offset, recipe.gain, false);
  }
  if (recipe.loop) CrossfadeLoop(mix, length, fade);
  return AudioClip{.name = recipe.name, .sampleRate = rate, .frames = length, .samples = ToPcm16(mix)};
}

}  // namespace velkor::platform
