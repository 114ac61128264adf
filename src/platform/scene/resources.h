#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/scene/template.h"

namespace velkor::platform {

class ComponentRegistry;
class ProjectSettings;

// Loads templates from the content folder and keeps them for the rest of the run:
// by name from templates/<name>.json, by resource path from resources/<path>.json.
class Resources {
 public:
  // How deep templates may instance templates (each file is also bounded in its own
  // nesting), so that building and copying an object tree stays within the stack.
  static constexpr std::size_t kMaxTemplateNesting = 16;

  Resources(std::filesystem::path contentDir, ComponentRegistry& registry,
            ProjectSettings& project);
  ~Resources();

  static Resources& Get();

  // nullptr when there is no such file; throws DataError when the file is bad.
  TemplateRef LoadTemplate(std::string_view name);
  // A template by resource path ("Prefabs/Foo/Foo"); nullptr when there is none. A bad
  // file is reported in the log and also gives nullptr.
  TemplateRef Load(std::string_view resourcePath);
  // A scene file parsed into a template; throws DataError when missing or bad.
  std::unique_ptr<Template> LoadScene(std::string_view name);

  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  TemplateRef LoadCached(const std::filesystem::path& file, std::string_view name);

  std::filesystem::path contentDir_;
  ComponentRegistry& registry_;
  ProjectSettings& project_;
  std::map<std::filesystem::path, TemplateRef> cache_;
  std::set<std::filesystem::path> loading_;
};

}  // namespace velkor::platform
