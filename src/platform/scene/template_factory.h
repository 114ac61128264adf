#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/template.h"

namespace velkor::platform {

class Component;
class ComponentRegistry;
class GameObject;
class Object;
class ProjectSettings;
class Resources;

// References a component's data sets once its copy exists: paths in `data` are
// relative to `base`.
struct ReferenceBinding {
  const Component* component;
  const GameObject* base;
  nlohmann::json data;
  std::string jsonPath;
  std::string file;
};

// Builds templates from JSON and live copies from templates.
class TemplateFactory {
 public:
  struct Sources {
    Resources& resources;
    const ComponentRegistry& registry;
    const ProjectSettings& project;
  };

  // A template from a file holding one object tree. Throws DataError.
  static std::unique_ptr<Template> LoadObject(const std::filesystem::path& file, std::string name,
                                              const Sources& sources);
  // A scene file ({"objects": [...]}) as a template whose root holds the scene's root
  // objects. Throws DataError.
  static std::unique_ptr<Template> LoadScene(const std::filesystem::path& file, std::string name,
                                             const Sources& sources);

  // A live, not yet woken copy of the whole template, detached from any scene.
  static std::unique_ptr<GameObject> Copy(const Template& original);
  // The copy's root objects of a scene template, detached and not yet woken.
  static std::vector<std::unique_ptr<GameObject>> CopySceneRoots(const Template& scene);
  // A copy placed under `parent` (or in the active scene) and woken.
  static GameObject& Instantiate(const Template& original, GameObject* parent,
                                 const Vector3* position, const Quaternion* rotation);

 private:
  friend class TemplateBuilder;
  using CopyMap = std::vector<std::pair<const Object*, Object*>>;
  static std::unique_ptr<GameObject> CopyTree(const GameObject& original, bool asPrototype,
                                              CopyMap* map);
};

}  // namespace velkor::platform
