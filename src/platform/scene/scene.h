#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velkor::platform {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
 public:
  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // The scene of objects that survive scene loads.
  bool isPersistent() const { return persistent_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> RemoveRoot(const GameObject& root);

 private:
  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace velkor::platform
