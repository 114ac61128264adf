#include "platform/audio/clip_library.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/clip_renderer.h"
#include "platform/audio/sequencer.h"
#include "platform/scene/data_error.h"

namespace velkor::platform {
namespace {

// The recipe files of one folder, in name order; none when the folder is missing.
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

ClipLibrary ClipLibrary::Load(const std::filesystem::path& audioDir) {
  ClipLibrary library;
  for (const auto& file : RecipeFiles(audioDir / "clips")) library.Add(RenderClip(LoadClipRecipe(file)), file);
  for (const auto& file : RecipeFiles(audioDir / "music")) library.Add(RenderTrack(LoadTrackRecipe(file)), file);
  return library;
}

void ClipLibrary::Add(AudioClip clip, const std::filesystem::path& file) {
  std::string name = clip.name;
  const auto [found, added] = clips_.try_emplace(std::move(name), nullptr);
  if (!added) throw DataError(fmt::format("{}: /: the name \"{}\" is used by another recipe", file.string(), found->first));
  found->second = std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace velkor::platform
