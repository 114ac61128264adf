#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace velkor::platform {

class GameObject;
struct ReferenceBinding;

// A parsed object tree from a data file, the model for copies. Its objects are
// never active and take no part in the game; Instantiate makes live copies.
class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& name() const { return name_; }
  // The active flag copies start with.
  bool activeSelf() const;
  void SetActive(bool active);
  const GameObject& root() const { return *root_; }

 private:
  friend class TemplateBuilder;
  friend class TemplateFactory;
  Template();

  std::string name_;
  std::unique_ptr<GameObject> root_;
  std::vector<ReferenceBinding> bindings_;
};

using TemplateRef = std::shared_ptr<Template>;

// A live copy of the template, a root of the active scene or a child of `parent`;
// it wakes (Awake, and OnEnable when active) before this returns.
GameObject& Instantiate(const Template& original, GameObject* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject& Instantiate(const Template& original, GameObject* parent, Vector3 position,
                        Quaternion rotation);

}  // namespace velkor::platform
