/*
 * Renders a track by mixing each of its notes, at the sample where its step begins, into a buffer
 * as long as the track. MixInto wraps the notes' tails round to the start, so no crossfade is
 * needed.
 */
#include "platform/audio/sequencer.h"

#include <cmath>
#include <map>
#include <tuple>

namespace velkor::platform {
namespace {

std::size_t StepStart(const TrackRecipe& recipe, int step) {
  const double stepSamples = static_cast<double>(recipe.stepSeconds) * AudioClip::kSampleRate;
  // Each start is rounded from the step's number, so errors do not add up: steps of 5512.5 samples
  // start at 0, 5513 and 11025.
  return static_cast<std::size_t>(std::llround(step * stepSamples));
}

}  // namespace

std::size_t TrackFrames(const TrackRecipe& recipe) { return StepStart(recipe, recipe.totalSteps); }

AudioClip RenderTrack(const TrackRecipe& recipe, std::stop_token stop) {
  const int rate = AudioClip::kSampleRate;
  std::vector<float> mix(TrackFrames(recipe));

  std::map<std::tuple<int, float, int>, std::vector<float>> rendered;
  for (const SequencedNote& note : recipe.notes) {
    if (stop.stop_requested()) break;
    // The key leaves out voice and sweep, since the instrument fixes both. A new entry is empty
    // until filled below.
    auto [found, added] = rendered.try_emplace({note.instrument, note.frequency, note.steps});
    if (added) {
      const Instrument& instrument = recipe.instruments[static_cast<std::size_t>(note.instrument)];
      const Note played{.frequency = note.frequency,
                        .frequencyEnd = note.frequency * instrument.sweepRatio,
                        .gate = static_cast<float>(note.steps) * recipe.stepSeconds};
      found->second = RenderNote(instrument.voice, played, rate);
    }
    MixInto(mix, found->second, StepStart(recipe, note.step), recipe.gain, true);
  }
  return AudioClip{.name = recipe.name, .sampleRate = rate, .frames = mix.size(), .samples = ToPcm16(mix)};
}

}  // namespace velkor::platform
