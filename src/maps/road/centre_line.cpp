/*
 * Samples a spline once into points that carry their running length, then answers each query by
 * finding the two samples around the distance and blending them. The look-up reads a pair without
 * checking, so the constructor must leave at least two samples in rising order of distance.
 */
#include "maps/road/centre_line.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

using platform::Vector3;

constexpr float kSampleSpacing = 1.0f;

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 shape the slopes there, so neighbouring
// segments join without a kink.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Width and bank ease between points, so they never overshoot the authored values.
float Ease(float a, float b, float t) { return a + (b - a) * t * t * (3.0f - 2.0f * t); }

}  // namespace

CentreLine::CentreLine(const std::vector<TrackPoint>& points) {
  const std::size_t last = points.size() - 1;
  const auto point = [&](std::size_t i) { return points[std::min(i, last)].position; };
  for (std::size_t i = 0; i < last; ++i) {
    const Vector3 p0 = point(i == 0 ? 0 : i - 1);
    const Vector3 p1 = point(i);
    const Vector3 p2 = point(i + 1);
    const Vector3 p3 = point(i + 2);
    // Points 7.3 units apart give 8 steps; the minimum of 1 keeps the division for t from dividing
    // by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(p1, p2) / kSampleSpacing)));
    // The segment's last sample is the next segment's first.
    const int end = i + 1 == last ? steps : steps - 1;
    for (int step = 0; step <= end; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      const Vector3 position = CatmullRom(p0, p1, p2, p3, t);
      const float distance =
          samples_.empty() ? 0.0f : samples_.back().distance + glm::distance(samples_.back().position, position);
      samples_.push_back({position, Ease(points[i].width, points[i + 1].width, t),
                          Ease(points[i].bank, points[i + 1].bank, t), distance});
    }
  }
}

RoadFrame CentreLine::At(float distance) const {
  distance = std::clamp(distance, 0.0f, length());
  // Leaving the end samples out of the search keeps both neighbours valid: distance 0 yields the
  // first pair, the full length the last pair with t = 1.
  const auto after = std::upper_bound(samples_.begin() + 1, samples_.end() - 1, distance,
                                      [](float d, const Sample& s) { return d < s.distance; });
  const Sample& b = *after;
  const Sample& a = *(after - 1);
  const float span = b.distance - a.distance;
  const float t = span > 0.0f ? (distance - a.distance) / span : 0.0f;

  RoadFrame frame;
  frame.position = glm::mix(a.position, b.position, t);
  frame.width = glm::mix(a.width, b.width, t);
  frame.bank = glm::mix(a.bank, b.bank, t);
  frame.forward = glm::normalize(b.position - a.position);
  // Left-handed: right = up × forward, up = forward × right.
  const Vector3 flatRight = glm::normalize(glm::cross(platform::Vectors::Up, frame.forward));
  const Vector3 flatUp = glm::cross(frame.forward, flatRight);
  const float bank = glm::radians(frame.bank);
  // A positive bank lowers the right side: at 10 degrees, by about 1.7 units 10 units from the
  // centre.
  frame.right = flatRight * std::cos(bank) - flatUp * std::sin(bank);
  frame.up = flatUp * std::cos(bank) + flatRight * std::sin(bank);
  return frame;
}

}  // namespace velkor
