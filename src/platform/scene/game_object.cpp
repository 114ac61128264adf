/*
 * Builds the object tree, moves nodes between owners and answers look-ups on it. A node's owning
 * pointer sits in its parent's child list or in a scene, so a move detaches it, relinks it and
 * hands the pointer over. Creating, re-parenting, switching an object and adding a component all
 * end in the current World's Lifecycle, where component callbacks may run, so links and ownership
 * must be settled before that call.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace velkor::platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::Make(std::string name) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  GameObject& object = Adopt(Make(std::move(name)), parent);
  World::Current().lifecycle().RefreshActivity(object);
  return object;
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  // Taken before the move below, which leaves `object` empty.
  GameObject& adopted = *object;
  if (parent != nullptr) {
    adopted.LinkParent(parent);
    parent->children_.push_back(std::move(object));
  } else {
    World::Current().scenes().ActiveScene().AddRoot(std::move(object));
  }
  return adopted;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->rootScene_;
}

bool GameObject::IsActiveForLookups() const {
  const GameObject* at = this;
  for (; at->parent_ != nullptr; at = at->parent_) {
    if (!SeenBelowItsParent(*at)) return false;
  }
  // The loop stops at the root without testing it, so its flag is checked here. A detached subtree
  // has no root scene and is therefore not seen.
  return SeenBelowItsParent(*at) && at->rootScene_ != nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Current().lifecycle().RefreshActivity(*this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    // "Panel/Title" yields "Panel", then "Title". An empty path returns this object. Only the
    // first child with a matching name is entered; a later sibling of the same name is not tried.
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const auto found = std::find_if(at->children_.begin(), at->children_.end(),
                                    [part](const auto& child) { return child->name_ == part; });
    at = found != at->children_.end() ? found->get() : nullptr;
  }
  return const_cast<GameObject*>(at);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  if (parent_ == nullptr) {
    return rootScene_ != nullptr ? rootScene_->RemoveRoot(*this) : nullptr;
  }
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  LinkParent(nullptr);
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || destroyed_) return;
  for (const GameObject* at = newParent; at != nullptr; at = at->parent_) {
    if (at == this) return;  // an object cannot become its own descendant
  }
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  // Read while the parent link still stands: scene() climbs to the root, and after detaching it
  // would stop at this object.
  Scene* home = scene();
  std::unique_ptr<GameObject> owned = DetachFromOwner();
  if (newParent != nullptr) {
    LinkParent(newParent);
    newParent->children_.push_back(std::move(owned));
  } else {
    home->AddRoot(std::move(owned));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  World::Current().lifecycle().RefreshActivity(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.gameObject_ = this;
  components_.push_back(std::move(component));
  // Awake and OnEnable may run inside this call, so the back pointer and the list entry are
  // already in place.
  World::Current().lifecycle().RefreshComponent(attached);
}

}  // namespace velkor::platform
