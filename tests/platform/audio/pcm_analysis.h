/*
 * Reduces a run of samples to one number, such as a level or a count, so that tests can judge
 * sound within a tolerance. The templates take integer PCM and float samples alike, and an empty
 * span gives 0.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

// Measurements of PCM used by the audio tests.
namespace velkor::test {

template <class T>
int ZeroCrossings(std::span<const T> samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Zero counts as positive: 1, 0, -1 is one crossing and 1, 0, 1 none.
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

template <class T>
double Peak(std::span<const T> samples) {
  double peak = 0.0;
  // Widened before taking the absolute value, so -32768 gives 32768.
  for (const T sample : samples) peak = std::max(peak, std::abs(static_cast<double>(sample)));
  return peak;
}

template <class T>
double Rms(std::span<const T> samples) {
  double sum = 0.0;
  for (const T sample : samples) sum += static_cast<double>(sample) * static_cast<double>(sample);
  // Avoids dividing zero by zero.
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The largest step between neighbouring samples.
template <class T>
double LargestStep(std::span<const T> samples) {
  double step = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    step = std::max(step, std::abs(static_cast<double>(samples[i]) - static_cast<double>(samples[i - 1])));
  }
  return step;
}

}  // namespace velkor::test
