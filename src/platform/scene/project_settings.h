#pragma once

#include <any>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/layer_mask.h"

namespace velkor::platform {

// The project's settings from project.json: layer names, tags, scenes (the first is
// loaded at start), the fixed step length, and the sections of other parts ("input",
// "services").
class ProjectSettings {
 public:
  static constexpr int kLayerCount = LayerMask::kLayerCount;
  // The longest physics step a project may set, in seconds.
  static constexpr double kMaxFixedTimestep = 1.0;

  // Throws DataError when the file is missing or malformed.
  static ProjectSettings Load(const std::filesystem::path& file);

  // Layer number of a name, −1 when no layer has it.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  bool HasTag(std::string_view tag) const;
  const std::vector<std::string>& scenes() const { return scenes_; }
  float fixedTimestep() const { return fixedTimestep_; }
  // The section `key` read into a T that declares Fields(v), once, on first use; later
  // calls return the same settings. T's construction defaults when the file has no such
  // section. Throws DataError naming the file and the JSON path. Defined in
  // settings_section.h.
  template <class T>
  const T& Section(std::string_view key) const;

 private:
  std::filesystem::path file_;
  std::array<std::string, kLayerCount> layers_;
  std::vector<std::string> tags_;
  std::vector<std::string> scenes_;
  float fixedTimestep_ = 0.02f;
  std::shared_ptr<const nlohmann::json> document_;  // as parsed, for the sections
  mutable std::map<std::string, std::any, std::less<>> sections_;  // read so far, by key
};

}  // namespace velkor::platform
