#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/layer_mask.h"

namespace velkor::platform {

// The project's settings from project.json: layer names, tags, scenes (the first is
// loaded at start) and the fixed step length.
class ProjectSettings {
 public:
  static constexpr int kLayerCount = LayerMask::kLayerCount;

  // Throws DataError when the file is missing or malformed.
  static ProjectSettings Load(const std::filesystem::path& file);

  // Layer number of a name, −1 when no layer has it.
  int NameToLayer(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  bool HasTag(std::string_view tag) const;
  const std::vector<std::string>& scenes() const { return scenes_; }
  float fixedTimestep() const { return fixedTimestep_; }
  // Raw JSON text of the "input" and "services" sections ("" when absent), read by the
  // input layer and the application services.
  const std::string& inputJson() const { return inputJson_; }
  const std::string& servicesJson() const { return servicesJson_; }

 private:
  std::array<std::string, kLayerCount> layers_;
  std::vector<std::string> tags_;
  std::vector<std::string> scenes_;
  float fixedTimestep_ = 0.02f;
  std::string inputJson_;
  std::string servicesJson_;
};

}  // namespace velkor::platform
