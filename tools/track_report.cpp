// Prints a track file's length, gaps, slope and bank extremes and the positions of
// its volumes and markers, so a track can be checked without opening the game. It
// flags stretches where the road meets itself without a bridge's height between them
// and, with the level's layout beside it (maps/<name>.json next to tracks/), counts
// the layout's records per kind and flags those that float off the road or overlap;
// any flag makes it exit 1.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "layout_survey.h"
#include "road_crossings.h"
#include "maps/map_data.h"
#include "maps/road/centre_line.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_data.h"
#include "platform/scene/data_error.h"

namespace velkor {
namespace {

// Metres between samples of slope, bank and width. A peak between two samples goes unseen, and so
// does a last part metre: a 250.4 m road is sampled from 0 to 250.
constexpr float kScanStep = 1.0f;

// A reading and the distance along the road where it was first met.
struct Extreme {
  float value;
  float distance;
};

// Goes from road to world in two steps: the frame at the distance, then the point offset and
// height away within that frame. Callers that leave both out, as for checkpoints, get the frame's
// own origin.
std::string Where(const CentreLine& line, float distance, float offset = 0.0f, float height = 0.0f) {
  const platform::Vector3 p = line.At(distance).At(offset, height);
  return fmt::format("at {:8.1f} m  ({:.1f}, {:.1f}, {:.1f})", distance, p.x, p.y, p.z);
}

// The level's layout, when one lies beside the track: its counts and flags. Returns
// the number of flags.
int ReportLayout(const std::filesystem::path& trackFile, const RoadSurvey& road) {
  // Drops the file name, then its folder, so levels/tracks/one.json leads to levels/maps/one.json.
  // The layout must carry the same file name as the track.
  const std::filesystem::path file = trackFile.parent_path().parent_path() / "maps" / trackFile.filename();
  // A track without a layout is a normal case: it adds no flags and so leaves the exit code alone.
  if (!std::filesystem::exists(file)) {
    fmt::print("  map             none ({} not found)\n", file.string());
    return 0;
  }
  const MapData layout = LoadMapData(file);
  const LayoutCounts counts = CountKinds(layout);
  fmt::print("  map             {}: {} coins, {} speed-ups, {} cubes, {} direction changers\n", file.string(),
             counts.coins, counts.speedUps, counts.cubes, counts.directionChangers);
  const std::vector<RecordFlag> flags = FlagRecords(layout, road);
  for (const RecordFlag& flag : flags) fmt::print("  flag            {}\n", flag.reason);
  return static_cast<int>(flags.size());
}

// Returns the number of flags.
int Report(const std::string& file) {
  const TrackData track = LoadTrackData(file);
  const CentreLine line(track.points);
  fmt::print("{}\n", file);
  fmt::print("  length          {:.1f} m ({} control points)\n", line.length(), track.points.size());
  float gapTotal = 0.0f;
  for (const TrackGap& gap : track.gaps) {
    // Positive when the road is lower at the far edge of the gap; a landing above the take-off
    // prints as a negative number.
    const float drop = line.At(gap.distance).position.y - line.At(gap.distance + gap.length).position.y;
    fmt::print("  gap             {:8.1f} … {:.1f} m  ({:.1f} m long, landing {:.1f} m lower)\n",
               gap.distance, gap.distance + gap.length, gap.length, drop);
    gapTotal += gap.length;
  }
  fmt::print("  gaps            {} totalling {:.1f} m\n", track.gaps.size(), gapTotal);

  // Each starts at or beyond the far end of its range so that the first sample replaces it. A road
  // that only descends, between 2° and 10°, therefore reports a steepest climb of -2.0°.
  Extreme climb{-90.0f, 0.0f}, drop{90.0f, 0.0f}, bankLow{1e9f, 0.0f}, bankHigh{-1e9f, 0.0f};
  Extreme narrow{1e9f, 0.0f};
  // Whole metres add up exactly in a float at road lengths; a step such as 0.1 would gather
  // rounding error in d.
  for (float d = 0.0f; d <= line.length(); d += kScanStep) {
    const RoadFrame frame = line.At(d);
    // Takes forward as a unit vector, so a y of 0.5 gives 30°. Rounding can push y just past 1,
    // where asin gives NaN; every comparison below would then be false and the steepest sample
    // would be lost without a word, hence the clamp.
    const float slope = glm::degrees(std::asin(std::clamp(frame.forward.y, -1.0f, 1.0f)));
    // Strict comparisons keep the earliest distance when several samples tie.
    if (slope > climb.value) climb = {slope, d};
    if (slope < drop.value) drop = {slope, d};
    if (frame.bank < bankLow.value) bankLow = {frame.bank, d};
    if (frame.bank > bankHigh.value) bankHigh = {frame.bank, d};
    if (frame.width < narrow.value) narrow = {frame.width, d};
  }
  fmt::print("  steepest climb  {:6.1f}° at {:.1f} m\n", climb.value, climb.distance);
  fmt::print("  steepest drop   {:6.1f}° at {:.1f} m\n", drop.value, drop.distance);
  fmt::print("  bank            {:6.1f}° at {:.1f} m … {:.1f}° at {:.1f} m\n", bankLow.value,
             bankLow.distance, bankHigh.value, bankHigh.distance);
  fmt::print("  narrowest       {:6.1f} m at {:.1f} m\n", narrow.value, narrow.distance);

  fmt::print("  idle marker     {}\n", Where(line, track.idlePosition.distance, track.idlePosition.offset,
                                           track.idlePosition.height));
  fmt::print("  start marker    {}\n", Where(line, track.startingPosition.distance,
                                           track.startingPosition.offset, track.startingPosition.height));
  for (std::size_t i = 0; i < track.checkpoints.size(); ++i) {
    fmt::print("  checkpoint {:<4} {}\n", i + 1, Where(line, track.checkpoints[i].distance));
  }
  for (std::size_t i = 0; i < track.boosters.size(); ++i) {
    fmt::print("  booster {:<7} {}\n", i + 1,
               Where(line, track.boosters[i].distance, track.boosters[i].offset));
  }
  fmt::print("  finish          {}\n", Where(line, track.finish.distance, track.finish.offset));
  fmt::print("  starting forces forward {}, turn {}, drift turn {}\n", track.shipStartingForwardForce,
             track.shipStartingNormalYawForce, track.shipStartingSlideYawForce);
  // Built once from the whole track and shared by the crossing search and the layout check.
  const RoadSurvey road(track);
  const std::vector<RoadCrossing> crossings = FindCrossings(road);
  for (const RoadCrossing& crossing : crossings) {
    fmt::print("  flag            the road at {:.1f} m meets itself at {:.1f} m ({:.1f} apart, {:.1f} higher)\n",
               crossing.distance, crossing.laterDistance, crossing.apart, crossing.height);
  }
  // Crossings are already printed by now, so the layout's lines come last for each track.
  return static_cast<int>(crossings.size()) + ReportLayout(file, road);
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: velkor_track_report TRACK.json...\n", stderr);
    return 2;
  }
  // Summed over all the tracks named, so one flag in one of them decides the exit code.
  int flags = 0;
  for (int i = 1; i < argc; ++i) {
    try {
      flags += velkor::Report(argv[i]);
    } catch (const velkor::platform::DataError& error) {
      // Ends the run at the first track that raises a data error: later ones are not reported, and
      // 2 is returned even if earlier tracks had flags.
      std::fprintf(stderr, "velkor_track_report: %s\n", error.what());
      return 2;
    }
  }
  return flags > 0 ? 1 : 0;
}
