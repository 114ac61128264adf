#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/data_file.h"

namespace velkor::platform {

// Reads one section of project.json (kept as raw JSON text by ProjectSettings) into a
// struct that declares Fields(v), with the loader's checks: wrong types and unknown
// keys throw DataError naming the file and the JSON path. An empty text leaves the
// construction defaults.
template <class T>
void ReadSettingsSection(const std::string& json, const std::string& file, std::string_view key,
                         T& target) {
  if (json.empty()) return;
  PlainDataContext context(file, "settings section");
  const std::string path = "/" + std::string(key);
  const nlohmann::json section = nlohmann::json::parse(json);
  if (!section.is_object()) context.Fail(path, "expected an object");
  FieldReader reader(section, context, path, FieldReader::Pass::Values);
  target.Fields(reader);
  reader.CollectNames(target);
  reader.CheckAllUsed({});
}

}  // namespace velkor::platform
