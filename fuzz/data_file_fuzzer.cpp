// Feeds arbitrary bytes to the data-file and timeline readers, through a file as the
// game reads them: the first byte picks the reader, the rest is the file. A reader must
// reject bad input with a DataError, never crash, hang or allocate out of proportion;
// what it accepts is built as the game builds it (the road's meshes, a short sound).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "maps/road/centre_line.h"
#include "maps/road/road_markings.h"
#include "maps/road/road_mesh.h"
#include "maps/road/track_data.h"
#include "platform/audio/clip_renderer.h"
#include "platform/audio/recipe.h"
#include "platform/audio/sequencer.h"
#include "platform/input/input.h"
#include "platform/input/input_timeline.h"
#include "platform/scene/data_error.h"

namespace {

// Sounds up to this long are rendered too; longer ones would only slow the search.
constexpr std::size_t kRenderedFrames = 44100 / 4;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void Timeline(const std::filesystem::path& file) {
  velkor::platform::InputTimeline timeline =
      velkor::platform::InputTimeline::Load(file, {{.name = "MobileLeftPad"}, {.name = "Drift"}});
  velkor::platform::Input input;
  for (const double time : {0.0, 0.5, 1.0, 100.0, 1e5}) timeline.Apply(time, input);
}

void Track(const std::filesystem::path& file) {
  const velkor::TrackData track = velkor::LoadTrackData(file);
  const velkor::CentreLine centreLine(track.points);
  velkor::BuildRoadMeshes(centreLine, track.gaps);
  velkor::BuildRoadMarkings(centreLine, track, {1.0f, 1.0f, 1.0f});
}

void Clip(const std::filesystem::path& file) {
  const velkor::platform::ClipRecipe clip = velkor::platform::LoadClipRecipe(file);
  if (velkor::platform::ClipFrames(clip) <= kRenderedFrames) velkor::platform::RenderClip(clip);
}

void Music(const std::filesystem::path& file) {
  const velkor::platform::TrackRecipe track = velkor::platform::LoadTrackRecipe(file);
  if (velkor::platform::TrackFrames(track) <= kRenderedFrames) velkor::platform::RenderTrack(track);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path file = Folder() / "input.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    switch (data[0] % 4) {
      case 0: Timeline(file); break;
      case 1: Track(file); break;
      case 2: Clip(file); break;
      case 3: Music(file); break;
    }
  } catch (const velkor::platform::DataError&) {
  }
  return 0;
}
