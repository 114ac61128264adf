#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/object.h"

namespace velkor::platform {

class GameObject;
class Lifecycle;
class Resources;
class Scene;

// The loaded scenes, the scene of objects that survive loads, and loading by name.
class SceneManager {
 public:
  using SceneLoadedListener = std::function<void(const std::string& sceneName)>;

  SceneManager(Lifecycle& lifecycle, Resources& resources);
  ~SceneManager();

  static SceneManager& Get();

  // Replaces the loaded scenes with the named one at the end of this frame.
  void LoadScene(std::string_view name);
  // Loads at once; throws DataError (keeping the loaded scenes) when the file is bad.
  void LoadSceneNow(std::string_view name);
  // Runs a requested load; a bad scene file is logged and the loaded scenes stay.
  void ProcessPendingLoad();

  Scene& ActiveScene() { return *loaded_.back(); }
  const std::string& ActiveSceneName() const;
  Scene& PersistentScene() { return *persistent_; }
  // Moves the object's root into the scene that survives loads.
  void DontDestroyOnLoad(GameObject& object);

  // Called after a scene's objects exist and have woken, before their first Update.
  // Listeners end with their owner.
  void AddSceneLoadedListener(const Object& owner, SceneLoadedListener listener);
  void RemoveSceneLoadedListeners(const Object& owner);

  // Loaded scenes first, then the persistent one.
  std::vector<Scene*> AllScenes() const;
  // Destroys every object of every scene (shutting down).
  void DestroyAll();

 private:
  struct Listener {
    ObjectHandle owner;
    SceneLoadedListener callback;
  };

  void DestroyRoots(Scene& scene);

  Lifecycle& lifecycle_;
  Resources& resources_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pendingLoad_;
  std::vector<Listener> listeners_;
};

}  // namespace velkor::platform
