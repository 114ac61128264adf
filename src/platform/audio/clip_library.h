#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Makes a clip's samples from a recipe of its own, so it may run on any thread. A
// requested stop cuts it short; what it returns then is of no use.
using ClipRender = std::function<std::vector<std::int16_t>(std::stop_token)>;

// How one clip's samples are made.
struct ClipSynthesis {
  std::string name;
  ClipRender render;
};

// Every clip of the game, from the recipes of the audio folder: clips/<name>.json and
// music/<name>.json, found by their file's name. Loading reads the recipes only, so
// each clip's length is known at once; its samples are synthesised later, on the audio
// system's worker or here and now, and never without an output to hear them.
class ClipLibrary {
 public:
  // Throws DataError for a bad recipe or a name used twice.
  static ClipLibrary Load(const std::filesystem::path& audioDir);

  ClipLibrary(ClipLibrary&&) = default;
  ClipLibrary& operator=(ClipLibrary&&) = default;

  // nullptr when there is no clip of that name.
  AudioClipPtr Find(std::string_view name) const;
  // In alphabetical order.
  std::vector<std::string> Names() const;

  // The synthesis of every clip still without samples: the effects, then the music.
  std::vector<ClipSynthesis> Unsynthesised() const;
  // Gives the named clip the samples its synthesis made.
  void Fill(std::string_view name, std::vector<std::int16_t> samples);
  // Synthesises every clip still without samples, here and now.
  void SynthesiseAll();

 private:
  struct Entry {
    std::shared_ptr<AudioClip> clip;
    ClipRender render;
  };

  ClipLibrary() = default;
  void Add(std::string name, std::size_t frames, ClipRender render, const std::filesystem::path& file);

  std::vector<Entry> entries_;  // in loading order: the effects, then the music
  std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace velkor::platform
