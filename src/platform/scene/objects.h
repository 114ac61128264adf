#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/game_object.h"

// Engine-wide operations on scene objects: destroying, surviving scene loads and
// finding objects in the loaded scenes.
namespace velkor::platform {

// At the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// At once; the memory is released at the end of the frame, so a component may
// destroy its own object from inside a callback.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
void DontDestroyOnLoad(GameObject& object);

// Look-ups walk the loaded scenes, then the one that survives loads, and see the
// objects whose own active flag and every ancestor's are on (see
// GameObject::IsActiveForLookups): one made from Awake while a scene loads sees every
// object of that scene, woken yet or not.

// The first active object with the tag; nullptr when none.
GameObject* FindWithTag(std::string_view tag);
// The first component on an active object for which `match` holds.
Component* FindComponent(const std::function<bool(Component&)>& match);

template <class T>
T* FindObjectOfType() {
  return static_cast<T*>(
      FindComponent([](Component& component) { return dynamic_cast<T*>(&component) != nullptr; }));
}

}  // namespace velkor::platform
