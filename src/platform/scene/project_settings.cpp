/*
 * Reads the project's JSON into a ProjectSettings value and answers look-ups on it. Load checks
 * the keys it handles itself and throws DataError at the first bad value, so a caller gets
 * complete settings or none. The parsed document stays with the result, which lets Section read
 * other keys later. The LayerMask functions keep no data: they ask the settings of the current
 * World.
 */
#include "platform/scene/project_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/data_file.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/world.h"

namespace velkor::platform {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view path,
                       std::string_view what) {
  throw DataError(fmt::format("{}: {}: {}", file.string(), path, what));
}

}  // namespace

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
  auto document = std::make_shared<const nlohmann::json>(ReadDataFile(file));
  const nlohmann::json& data = *document;
  if (!data.is_object()) Fail(file, "/", "expected a JSON object");

  ProjectSettings settings;
  settings.file_ = file;
  const auto layers = data.find("layers");
  if (layers != data.end()) {
    if (!layers->is_object()) Fail(file, "/layers", "expected an object of layer number to name");
    for (const auto& [number, name] : layers->items()) {
      int layer = -1;
      try {
        // stoi also accepts text such as "07" or "3x", so the test below turns the number back
        // into text and compares: "07" gives 7, then "7", and is refused. When stoi throws, layer
        // stays −1 and fails the same test.
        layer = std::stoi(number);
      } catch (const std::exception&) {
      }
      if (layer < 0 || layer >= kLayerCount || std::to_string(layer) != number) {
        Fail(file, "/layers/" + number, "expected a layer number 0 … 31");
      }
      if (!name.is_string()) Fail(file, "/layers/" + number, "expected a layer name");
      settings.layers_[static_cast<std::size_t>(layer)] = name.get<std::string>();
    }
  }
  for (const char* key : {"tags", "scenes"}) {
    const auto list = data.find(key);
    if (list == data.end()) continue;
    auto& target = std::string_view(key) == "tags" ? settings.tags_ : settings.scenes_;
    if (!list->is_array()) Fail(file, fmt::format("/{}", key), "expected an array of names");
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i].is_string()) Fail(file, fmt::format("/{}/{}", key, i), "expected a name");
      target.push_back((*list)[i].get<std::string>());
    }
  }
  if (const auto step = data.find("fixedTimestep"); step != data.end()) {
    if (!step->is_number() || !(step->get<double>() > 0.0 && step->get<double>() <= kMaxFixedTimestep)) {
      Fail(file, "/fixedTimestep", fmt::format("expected a positive number of seconds, at most {}", kMaxFixedTimestep));
    }
    settings.fixedTimestep_ = step->get<float>();
  }
  // Copies of the settings share this one parsed document.
  settings.document_ = std::move(document);
  return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
  // Layers without a name hold an empty string, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  const auto found = std::find(layers_.begin(), layers_.end(), name);
  return found != layers_.end() ? static_cast<int>(found - layers_.begin()) : -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? layers_[static_cast<std::size_t>(layer)] : none;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
  return tag == "Untagged" || std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    // Unknown names add no bit. Names of layers 3 and 5 give 8 | 32 = 40.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
  return World::Current().project().NameToLayer(layerName);
}

}  // namespace velkor::platform
