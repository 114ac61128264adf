#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/data_file.h"
#include "platform/scene/project_settings.h"

namespace velkor::platform {

inline constexpr DataKind kSettingsSection{.name = "settings section"};

// A section of project.json is read with the data loader's checks: wrong types and
// unknown keys throw DataError naming the file and the JSON path ("/services/adverts").
template <class T>
const T& ProjectSettings::Section(std::string_view key) const {
  auto read = sections_.find(key);
  if (read == sections_.end()) {
    T section;
    if (document_ != nullptr) {
      if (const auto found = document_->find(key); found != document_->end()) {
        ReadDataRecord(*found, file_.string(), kSettingsSection, "/" + std::string(key), section);
      }
    }
    read = sections_.emplace(std::string(key), std::move(section)).first;
  }
  return std::any_cast<const T&>(read->second);
}

}  // namespace velkor::platform
