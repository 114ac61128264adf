/*
 * Reads a track file and checks it before anything is built from it. A control point checks its
 * own coordinates and width; the track checks what takes the whole list, such as counts,
 * neighbouring points and places along the road. The order of the track's checks matters: the
 * cheap bounds come before the centre line is made, and the places need that line's length.
 */
#include "maps/road/track_data.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <string_view>

#include "maps/road/centre_line.h"
#include "platform/scene/data_file.h"

namespace velkor {
namespace {

constexpr platform::DataKind kTrackFile{.name = "track file"};

void CheckDistance(float distance, float length, const std::string& field, const platform::FieldCheck& check) {
  // The range is tested in negated form so that NaN, for which both comparisons are false, fails
  // as well. Both ends of the road are allowed.
  if (!(distance >= 0.0f && distance <= length)) {
    check.Fail(field, fmt::format("expected a distance within the road's length of {:.1f}", length));
  }
}

// The list at `field` holds at most `most` entries.
void CheckCount(std::size_t count, std::size_t most, std::string_view field, const platform::FieldCheck& check) {
  if (count > most) check.Fail(field, fmt::format("expected at most {} entries", most));
}

// Both lengths checked with this follow from the control points, so either failure is reported at
// that field.
void CheckLength(double length, std::string_view what, const platform::FieldCheck& check) {
  if (length > kMaxRoadLength) {
    check.Fail("points", fmt::format("expected {} of at most {:.0f} units, not {:.1f}", what, kMaxRoadLength, length));
  }
}

}  // namespace

void TrackPoint::Validate(const platform::FieldCheck& check) const {
  for (int axis = 0; axis < 3; ++axis) {
    // Negated for the same reason as in CheckDistance: a NaN coordinate must fail too.
    if (!(std::abs(position[axis]) <= kMaxTrackCoordinate)) {
      check.Fail("position", fmt::format("expected coordinates from -{0:.0f} to {0:.0f}", kMaxTrackCoordinate));
    }
  }
  // NaN fails this test, as it is not above 0; infinity passes it and is caught by the next one.
  if (!(width > 0.0f)) check.Fail("width", "expected a width above 0");
  if (width > kMaxRoadWidth) check.Fail("width", fmt::format("expected a width of at most {:.0f}", kMaxRoadWidth));
}

void TrackData::Validate(const platform::FieldCheck& check) const {
  if (points.size() < 2) check.Fail("points", "expected at least two control points");
  CheckCount(points.size(), kMaxTrackPoints, "points", check);
  CheckCount(gaps.size(), kMaxTrackPlaces, "gaps", check);
  CheckCount(checkpoints.size(), kMaxTrackPlaces, "checkpoints", check);
  CheckCount(boosters.size(), kMaxTrackPlaces, "boosters", check);
  // Summed in double, so that adding thousands of short segments does not pile up float rounding.
  double polyline = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // An exact comparison, so points a hair apart pass. The later point of the pair is the one
    // reported: if the first two are equal, the field is points/1/position.
    if (points[i].position == points[i - 1].position) {
      check.Fail(fmt::format("points/{}/position", i), "expected a point apart from the one before");
    }
    polyline += glm::distance(points[i].position, points[i - 1].position);
  }
  // The centre line is sampled about every unit along this line, so it is bounded
  // before the line is made.
  CheckLength(polyline, "a line through the control points", check);
  // The curve need not be as long as the straight segments just summed, so its own length is held
  // to the bound again. The checks below measure against this length.
  const float length = CentreLine(points).length();
  CheckLength(length, "a road", check);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    const TrackGap& gap = gaps[i];
    CheckDistance(gap.distance, length, fmt::format("gaps/{}/distance", i), check);
    // On a road of 500 units a gap at 480 may be up to 20 long; ending exactly at 500 is allowed.
    // Gaps may be listed in any order, as RoadSurvey sorts its own copy.
    if (!(gap.length > 0.0f && gap.distance + gap.length <= length)) {
      check.Fail(fmt::format("gaps/{}/length", i),
                 fmt::format("expected a length above 0 that ends within the road's length of {:.1f}", length));
    }
  }
  for (std::size_t i = 0; i < checkpoints.size(); ++i) {
    CheckDistance(checkpoints[i].distance, length, fmt::format("checkpoints/{}/distance", i), check);
  }
  for (std::size_t i = 0; i < boosters.size(); ++i) {
    CheckDistance(boosters[i].distance, length, fmt::format("boosters/{}/distance", i), check);
  }
  // The default distance of a place is -1, which lies off the road, so a place whose distance was
  // never set fails here.
  CheckDistance(finish.distance, length, "finish/distance", check);
  CheckDistance(idlePosition.distance, length, "idlePosition/distance", check);
  CheckDistance(startingPosition.distance, length, "startingPosition/distance", check);
}

TrackData LoadTrackData(const std::filesystem::path& file) {
  return platform::LoadDataFile<TrackData>(file, kTrackFile);
}

}  // namespace velkor
