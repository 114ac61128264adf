#include "platform/audio/sequencer.h"

#include <cmath>
#include <map>
#include <tuple>

namespace velkor::platform {

AudioClip RenderTrack(const TrackRecipe& recipe) {
  const int rate = AudioClip::kSampleRate;
  const double stepSamples = static_cast<double>(recipe.stepSeconds) * rate;
  const auto StepStart = [stepSamples](int step) {
    return static_cast<std::size_t>(std::llround(step * stepSamples));
  };
  std::vector<float> mix(StepStart(recipe.totalSteps));

  std::map<std::tuple<int, float, int>, std::vector<float>> rendered;
  for (const SequencedNote& note : recipe.notes) {
    auto [found, added] = rendered.try_emplace({note.instrument, note.frequency, note.steps});
    if (added) {
      const Instrument& instrument = recipe.instruments[static_cast<std::size_t>(note.instrument)];
      const Note played{.frequency = note.frequency,
                        .frequencyEnd = note.frequency * instrument.sweepRatio,
                        .gate = static_cast<float>(note.steps) * recipe.stepSeconds};
      found->second = RenderNote(instrument.voice, played, rate);
    }
    MixInto(mix, found->second, StepStart(note.step), recipe.gain, true);
  }
  return AudioClip{.name = recipe.name, .sampleRate = rate, .samples = ToPcm16(mix)};
}

}  // namespace velkor::platform
