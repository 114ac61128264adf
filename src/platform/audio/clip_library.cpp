/*
 * Turns folders of JSON recipes into a table of clips that have a name and a length but no samples
 * yet. Loading pairs each clip with a function that can render it later; callers get copies of
 * those functions, run them where they like and hand the samples back through Fill. Fill writes
 * into the same clip object that Find gives out, so whoever holds the pointer sees the samples
 * arrive. Nothing here locks, so filling a clip and reading it must be kept to one thread or
 * ordered by the caller.
 */
#include "platform/audio/clip_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "platform/audio/clip_renderer.h"
#include "platform/audio/sequencer.h"
#include "platform/scene/data_error.h"

namespace velkor::platform {
namespace {

// The recipe files of one folder, in name order; none when the folder is missing.
// A folder that cannot be listed, or an entry named like a recipe that is no file,
// is a bad data folder.
std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // If the lookup itself fails, the iterator below tries the folder and reports its own error.
  if (!std::filesystem::exists(folder, error) && !error) return files;
  std::filesystem::directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (entry->path().extension() != ".json") continue;
    std::error_code typeError;
    if (!entry->is_regular_file(typeError)) {
      throw DataError(fmt::format("{}: /: expected a recipe file", entry->path().string()));
    }
    files.push_back(entry->path());
  }
  if (error) throw DataError(fmt::format("{}: /: cannot read the folder ({})", folder.string(), error.message()));
  // Directory order is unspecified; sorting fixes the loading order and which file a name clash is
  // blamed on.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

ClipLibrary ClipLibrary::Load(const std::filesystem::path& audioDir) {
  ClipLibrary library;
  for (const auto& file : RecipeFiles(audioDir / "clips")) {
    // Shared and const, because copies of the render function may outlive this loop and use the
    // recipe at once.
    auto recipe = std::make_shared<const ClipRecipe>(LoadClipRecipe(file));
    library.Add(recipe->name, ClipFrames(*recipe), [recipe](std::stop_token) { return RenderClip(*recipe).samples; },
                file);
  }
  for (const auto& file : RecipeFiles(audioDir / "music")) {
    auto recipe = std::make_shared<const TrackRecipe>(LoadTrackRecipe(file));
    library.Add(recipe->name, TrackFrames(*recipe),
                [recipe](std::stop_token stop) { return RenderTrack(*recipe, stop).samples; }, file);
  }
  return library;
}

void ClipLibrary::Add(std::string name, std::size_t frames, ClipRender render, const std::filesystem::path& file) {
  // The index is the place push_back fills below, so it has to be taken before the entry is added.
  // Effects and music share these names.
  const auto [found, added] = byName_.try_emplace(name, entries_.size());
  if (!added) throw DataError(fmt::format("{}: /: the name \"{}\" is used by another recipe", file.string(), name));
  auto clip = std::make_shared<AudioClip>(AudioClip{.name = std::move(name), .frames = frames, .samples = {}});
  entries_.push_back({std::move(clip), std::move(render)});
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : entries_[found->second].clip;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(byName_.size());
  for (const auto& [name, index] : byName_) names.push_back(name);
  return names;
}

std::vector<ClipSynthesis> ClipLibrary::Unsynthesised() const {
  std::vector<ClipSynthesis> synthesis;
  for (const Entry& entry : entries_) {
    if (!entry.clip->synthesised()) synthesis.push_back({entry.clip->name, entry.render});
  }
  return synthesis;
}

void ClipLibrary::Fill(std::string_view name, std::vector<std::int16_t> samples) {
  const auto found = byName_.find(name);
  if (found != byName_.end()) entries_[found->second].clip->samples = std::move(samples);
}

void ClipLibrary::SynthesiseAll() {
  // The list is a copy, so filling clips does not disturb the loop; an empty stop token never asks
  // for a stop.
  for (const ClipSynthesis& synthesis : Unsynthesised()) Fill(synthesis.name, synthesis.render({}));
}

}  // namespace velkor::platform
