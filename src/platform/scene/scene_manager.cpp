/*
 * Replaces the loaded scene on request and keeps a persistent scene across loads. LoadScene only
 * records a name; ProcessPendingLoad later takes it, and LoadSceneNow parses the file, destroys
 * the old roots, adds and wakes the new ones and then calls the listeners. Lifecycle does the
 * destroying and waking, and each listener is tied to its owner's handle.
 */
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_factory.h"
#include "platform/scene/world.h"

namespace velkor::platform {

SceneManager::SceneManager(Lifecycle& lifecycle, Resources& resources)
    : lifecycle_(lifecycle),
      resources_(resources),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
  // ActiveSceneName reads loaded_.back(), so the list must hold a scene even before the first
  // load.
  loaded_.push_back(std::make_unique<Scene>("Untitled", false));
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return World::Current().scenes(); }

// A second request made before the first is processed replaces it.
void SceneManager::LoadScene(std::string_view name) { pendingLoad_ = std::string(name); }

const std::string& SceneManager::ActiveSceneName() const { return loaded_.back()->name(); }

void SceneManager::ProcessPendingLoad() {
  if (!pendingLoad_) return;
  // Taken and cleared before loading, so a request made by an Awake or a listener during the load
  // is kept for the next call.
  const std::string name = std::move(*pendingLoad_);
  pendingLoad_.reset();
  try {
    LoadSceneNow(name);
  } catch (const DataError& error) {
    Log::Error(error.what());
  }
}

void SceneManager::LoadSceneNow(std::string_view name) {
  // Parsing comes before any destruction, so a DataError leaves the current scene in place.
  const std::unique_ptr<Template> parsed = resources_.LoadScene(name);
  for (const auto& scene : loaded_) DestroyRoots(*scene);
  loaded_.clear();
  loaded_.push_back(std::make_unique<Scene>(std::string(name), false));
  Scene& scene = *loaded_.back();
  // Every root is in place before any wakes, so look-ups in Awake see the whole scene.
  std::vector<GameObject*> roots;
  for (std::unique_ptr<GameObject>& root : TemplateFactory::CopySceneRoots(*parsed)) {
    roots.push_back(root.get());
    scene.AddRoot(std::move(root));
  }
  for (GameObject* root : roots) {
    // The Awake of an earlier root may have destroyed this one.
    if (root->IsAlive()) lifecycle_.RefreshActivity(*root);
  }
  const std::string loadedName = scene.name();
  // Listeners may add listeners; those hear the next load.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Object::Resolve(listeners_[i].owner) == nullptr) continue;
    // Called through a copy, because a listener that adds another can make the vector reallocate
    // and move the stored function while it runs.
    SceneLoadedListener callback = listeners_[i].callback;
    callback(loadedName);
  }
  std::erase_if(listeners_,
                [](const Listener& listener) { return Object::Resolve(listener.owner) == nullptr; });
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // Scenes own only roots, so passing a child moves its whole tree.
  GameObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  Scene* home = root->scene();
  if (home == nullptr || home == persistent_.get()) return;
  persistent_->AddRoot(home->RemoveRoot(*root));
}

void SceneManager::AddSceneLoadedListener(const Object& owner, SceneLoadedListener listener) {
  listeners_.push_back({owner.Handle(), std::move(listener)});
}

void SceneManager::RemoveSceneLoadedListeners(const Object& owner) {
  std::erase_if(listeners_, [&](const Listener& listener) { return listener.owner == owner.Handle(); });
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> scenes;
  for (const auto& scene : loaded_) scenes.push_back(scene.get());
  // Last, so a look-up that stops at the first match prefers objects of the loaded scene.
  scenes.push_back(persistent_.get());
  return scenes;
}

void SceneManager::DestroyRoots(Scene& scene) {
  // The pointers are gathered first so that the loop does not iterate over the scene's own list
  // while its objects are being destroyed.
  std::vector<GameObject*> roots;
  for (const auto& root : scene.rootObjects()) roots.push_back(root.get());
  for (GameObject* root : roots) lifecycle_.DestroyImmediate(*root);
}

void SceneManager::DestroyAll() {
  for (const auto& scene : loaded_) DestroyRoots(*scene);
  DestroyRoots(*persistent_);
}

}  // namespace velkor::platform
