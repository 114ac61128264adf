#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/method_table.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace velkor::platform {

class Scene;

// A node of the scene graph: name, tag, layer, own active flag, transform, ordered
// children and components. A scene owns its root objects; an object owns its
// children and components.
class GameObject final : public Object {
 public:
  // A new active object, a root of the active scene or a child of `parent`.
  static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // Set as the activation pass wakes the object, so it is still false for the objects
  // of a group being activated (a scene loading, a copy waking) that the pass has not
  // reached yet.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // What look-ups go by: the object is in a scene and its own flag and every
  // ancestor's are on. This holds already for the not yet woken objects of a group
  // being activated, so a look-up made from Awake sees the whole group.
  bool IsActiveForLookups() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject& GetChild(int index) const { return *children_[static_cast<std::size_t>(index)]; }
  // Descendant by a path of child names separated by '/'; nullptr when none matches.
  GameObject* FindChild(std::string_view path) const;
  // This object or the first descendant, depth first, for which `match` holds
  // (bool(GameObject&)), among the objects look-ups see.
  template <class Match>
  GameObject* FindInTree(const Match& match) const {
    return IsActiveForLookups() ? FindBelow(match, SeenBelowItsParent) : nullptr;
  }
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  // Adds a component; it wakes (and is enabled) at once when the object is active.
  // The returned reference stays valid until the end of the frame even when the
  // component destroys itself while waking.
  template <class T>
  T& AddComponent() {
    auto component = std::make_unique<T>();
    component->hooks_ = HooksOf<T>();
    component->methods_ = &MethodTableOf(*component);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) return typed;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& result) const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
        result.push_back(typed);
      }
    }
  }
  // First T on this object or a descendant, depth first; inactive objects only when
  // asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    const auto holdsOne = [&found](const GameObject& object) {
      found = object.GetComponent<T>();
      return found != nullptr;
    };
    if (includeInactive) {
      FindBelow(holdsOne, [](const GameObject&) { return true; });
    } else {
      FindInTree(holdsOne);
    }
    return found;
  }
  // Every T on this object and its descendants, depth first; inactive objects only
  // when asked for.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    const auto collect = [&found](const GameObject& object) {
      object.GetComponents(found);
      return false;
    };
    if (includeInactive) {
      FindBelow(collect, [](const GameObject&) { return true; });
    } else {
      FindInTree(collect);
    }
    return found;
  }
  // Names from the root down to this object, joined by "/" ("GameController/Canvas").
  std::string PathFromRoot() const {
    return parent_ != nullptr ? parent_->PathFromRoot() + "/" + name_ : name_;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at != nullptr; at = at->parent_) {
      if (T* found = at->GetComponent<T>(); found != nullptr) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Lifecycle;
  friend class SceneManager;
  friend class Scene;
  friend class Template;
  friend class TemplateBuilder;
  friend class TemplateFactory;

  explicit GameObject(std::string name);
  // Coming down from an object look-ups see, a child is seen when its own flag is on.
  static bool SeenBelowItsParent(const GameObject& child) {
    return child.activeSelf_ && !child.destroyed_;
  }
  // Depth first from this object, entering the children `enter` accepts.
  template <class Match, class Enter>
  GameObject* FindBelow(const Match& match, const Enter& enter) const {
    auto* self = const_cast<GameObject*>(this);
    if (match(*self)) return self;
    for (const auto& child : children_) {
      if (!enter(*child)) continue;
      if (GameObject* found = child->FindBelow(match, enter); found != nullptr) return found;
    }
    return nullptr;
  }
  static std::unique_ptr<GameObject> Make(std::string name);
  // Sets the parent link only (ownership moves separately); the world placements
  // below change with it.
  void LinkParent(GameObject* parent) {
    parent_ = parent;
    transform_.MarkWorldChanged();
  }
  // Takes the object out of its parent or scene; the caller owns it.
  std::unique_ptr<GameObject> DetachFromOwner();
  // Gives a detached object to `parent`, or to the active scene as a root.
  static GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool isPrototype_ = false;  // part of a template: never active
  Scene* rootScene_ = nullptr;  // set on root objects only
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace velkor::platform
