#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/field_reader.h"

namespace velkor::platform {

// The JSON document of a data file. Throws DataError naming the file when it cannot
// be opened or is not valid JSON.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

// The context of a data file that names no templates, layers or objects (a track, a
// settings section): its fields are read with FieldReader's checks alone.
class PlainDataContext final : public DataContext {
 public:
  // `kind` names the file in errors: "no template in a track file".
  PlainDataContext(std::string file, std::string kind)
      : file_(std::move(file)), kind_(std::move(kind)) {}

  const std::string& File() const override { return file_; }
  TemplateRef LoadTemplate(std::string_view, const std::string& jsonPath) override {
    Fail(jsonPath, "no template in a " + kind_);
  }
  int LayerByName(std::string_view, const std::string& jsonPath) const override {
    Fail(jsonPath, "no layer in a " + kind_);
  }
  GameObject* FindByPath(std::string_view) const override { return nullptr; }

 private:
  std::string file_;
  std::string kind_;
};

}  // namespace velkor::platform
