#include "maps/road/track_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "maps/road/centre_line.h"
#include "platform/scene/data_file.h"

namespace velkor {
namespace {

void CheckPoints(const TrackData& track, const platform::PlainDataContext& context) {
  if (track.points.size() < 2) context.Fail("/points", "expected at least two control points");
  for (std::size_t i = 0; i < track.points.size(); ++i) {
    if (!(track.points[i].width > 0.0f)) {
      context.Fail(fmt::format("/points/{}/width", i), "expected a width above 0");
    }
    if (i > 0 && track.points[i].position == track.points[i - 1].position) {
      context.Fail(fmt::format("/points/{}/position", i), "expected a point apart from the one before");
    }
  }
}

void CheckDistance(float distance, float length, const std::string& path,
                   const platform::PlainDataContext& context) {
  if (!(distance >= 0.0f && distance <= length)) {
    context.Fail(path, fmt::format("expected a distance within the road's length of {:.1f}", length));
  }
}

void CheckPlacements(const TrackData& track, float length, const platform::PlainDataContext& context) {
  for (std::size_t i = 0; i < track.gaps.size(); ++i) {
    const TrackGap& gap = track.gaps[i];
    const std::string path = fmt::format("/gaps/{}", i);
    CheckDistance(gap.distance, length, path + "/distance", context);
    if (!(gap.length > 0.0f && gap.distance + gap.length <= length)) {
      context.Fail(path + "/length",
                   fmt::format("expected a length above 0 that ends within the road's length of {:.1f}",
                               length));
    }
  }
  for (std::size_t i = 0; i < track.checkpoints.size(); ++i) {
    CheckDistance(track.checkpoints[i].distance, length, fmt::format("/checkpoints/{}/distance", i), context);
  }
  for (std::size_t i = 0; i < track.boosters.size(); ++i) {
    CheckDistance(track.boosters[i].distance, length, fmt::format("/boosters/{}/distance", i), context);
  }
  CheckDistance(track.finish.distance, length, "/finish/distance", context);
  CheckDistance(track.idlePosition.distance, length, "/idlePosition/distance", context);
  CheckDistance(track.startingPosition.distance, length, "/startingPosition/distance", context);
}

}  // namespace

TrackData LoadTrackData(const std::filesystem::path& file) {
  platform::PlainDataContext context(file.string(), "track file");
  const nlohmann::json json = platform::ReadDataFile(file);
  if (!json.is_object()) context.Fail("", "expected an object");
  TrackData track;
  platform::FieldReader reader(json, context, "", platform::FieldReader::Pass::Values);
  track.Fields(reader);
  reader.CollectNames(track);
  reader.CheckAllUsed({});
  CheckPoints(track, context);
  CheckPlacements(track, CentreLine(track.points).length(), context);
  return track;
}

}  // namespace velkor
