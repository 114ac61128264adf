#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/field_reader.h"

namespace velkor::platform {

// Reads one section of project.json (kept as raw JSON text by ProjectSettings) into a
// struct that declares Fields(v), with the loader's checks: wrong types and unknown
// keys throw DataError naming the file and the JSON path. An empty text leaves the
// construction defaults.
template <class T>
void ReadSettingsSection(const std::string& json, const std::string& file, std::string_view key,
                         T& target) {
  class SectionContext : public DataContext {
   public:
    explicit SectionContext(std::string name) : file_(std::move(name)) {}
    const std::string& File() const override { return file_; }
    TemplateRef LoadTemplate(std::string_view, const std::string& path) override {
      Fail(path, "no template in a settings section");
    }
    int LayerByName(std::string_view, const std::string& path) const override {
      Fail(path, "no layer in a settings section");
    }
    GameObject* FindByPath(std::string_view) const override { return nullptr; }

   private:
    std::string file_;
  };

  if (json.empty()) return;
  SectionContext context(file);
  const std::string path = "/" + std::string(key);
  const nlohmann::json section = nlohmann::json::parse(json);
  if (!section.is_object()) context.Fail(path, "expected an object");
  FieldReader reader(section, context, path, FieldReader::Pass::Values);
  target.Fields(reader);
  reader.CollectNames(target);
  reader.CheckAllUsed({});
}

}  // namespace velkor::platform
