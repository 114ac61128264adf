#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace velkor::platform {

// Every clip of the game, synthesised once from the recipes of the audio folder:
// clips/<name>.json and music/<name>.json. Clips are found by their file's name.
class ClipLibrary {
 public:
  // Throws DataError for a bad recipe or a name used twice.
  static ClipLibrary Load(const std::filesystem::path& audioDir);

  // nullptr when there is no clip of that name.
  AudioClipPtr Find(std::string_view name) const;
  // In alphabetical order.
  std::vector<std::string> Names() const;

 private:
  void Add(AudioClip clip, const std::filesystem::path& file);

  std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace velkor::platform
