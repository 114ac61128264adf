#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>

#include "core/game_session.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/ref.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "platform/scene/type_name.h"

// Bases that give a class one instance reachable through a class-wide Instance.
// T is the derived class itself and declares its full name in `TypeName`. The
// instance belongs to the game session, so each world has its own.
namespace velkor {

// A plain object made on first use that lives for the whole run.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    std::unique_ptr<T>& instance = GameSession::Current().Get<std::unique_ptr<T>>();
    if (instance == nullptr) {
      instance = std::make_unique<T>();
      static_cast<Singleton<T>&>(*instance).Initialize();
    }
    return *instance;
  }

 protected:
  virtual void Initialize() {
    if (!initialized) initialized = true;
  }

  bool initialized = false;
};

// A component that registers itself as its class's instance when it wakes and
// rejects any later one.
template <class T>
class SingletonMono : public platform::Component {
 public:
  // The creation step.
  void Awake() override {
    if (!instance()) {
      instance() = static_cast<T*>(this);
    } else if (instance().Get() != this) {
      platform::Log::Warning(
          fmt::format("[MonoSingleton] Class {0} is initialized multiple times", T::TypeName));
      platform::DestroyImmediate(gameObject());
      return;
    }
    OnAwake();
  }

  virtual void PreLoad() {}

  // The destruction step: also a rejected duplicate empties the reference, and the
  // next Instance access resolves it again.
  void OnDestroy() override { instance() = nullptr; }

 protected:
  virtual void OnAwake() = 0;

  // The creation step of the "Alive" bases: survive scene loads, then register.
  void AwakeSurvivingLoads() {
    platform::DontDestroyOnLoad(gameObject());
    SingletonMono<T>::Awake();
  }

  // Instance of a base whose Initialize resolves the reference when it is empty.
  template <class Base>
  static T* ResolveInstance() {
    if (!instance()) Base::Initialize();
    return instance().Get();
  }

  static platform::Ref<T>& instance() { return GameSession::Current().Get<platform::Ref<T>>(); }
};

// The instance must already be in a loaded scene.
template <class T>
class SingletonBind : public SingletonMono<T> {
 public:
  static T* Instance() { return SingletonMono<T>::template ResolveInstance<SingletonBind>(); }

  static void Initialize() {
    if (SingletonMono<T>::instance()) return;
    SingletonMono<T>::instance() = platform::FindObjectOfType<T>();
    if (!SingletonMono<T>::instance()) {
      platform::Log::Error(
          fmt::format("[Singleton] Class {0} must be added to scene before run!", T::TypeName));
    }
  }

 protected:
  void OnAwake() override {}
};

template <class T>
class SingletonBindAlive : public SingletonBind<T> {
 public:
  void Awake() override { this->AwakeSurvivingLoads(); }
};

// Made on demand, on a new empty object, when none is in the loaded scenes.
template <class T>
class SingletonFree : public SingletonMono<T> {
 public:
  static T* Instance() { return SingletonMono<T>::template ResolveInstance<SingletonFree>(); }

  static void Initialize() {
    if (SingletonMono<T>::instance()) return;
    SingletonMono<T>::instance() = platform::FindObjectOfType<T>();
    if (SingletonMono<T>::instance()) return;
    platform::Log::Warning(
        fmt::format("[Singleton] Class {0} not found! Create empty instance", T::TypeName));
    platform::GameObject& holder =
        platform::GameObject::Create(std::string(platform::ShortTypeName<T>()));
    SingletonMono<T>::instance() = &holder.AddComponent<T>();
  }

 protected:
  void OnAwake() override {}
};

template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
 public:
  void Awake() override { this->AwakeSurvivingLoads(); }
};

// Made on demand from the template at Prefabs/<Class>/<Class> in the resource folder.
template <class T>
class SingletonResources : public SingletonMono<T> {
 public:
  static T* Instance() { return SingletonMono<T>::template ResolveInstance<SingletonResources>(); }

  static void Initialize() {
    if (SingletonMono<T>::instance()) return;
    const platform::TemplateRef prefab = platform::Resources::Get().Load(PrefabPath());
    T* created = nullptr;
    if (prefab != nullptr) created = platform::Instantiate(*prefab).template GetComponent<T>();
    if (created == nullptr) {
      platform::Log::Error(fmt::format("[{0}] Wrong resources path: {1}!",
                                       platform::ShortTypeName<T>(), PrefabPath()));
      return;
    }
    SingletonMono<T>::instance() = created;
  }

 protected:
  static std::string PrefabPath() {
    return fmt::format("Prefabs/{0}/{1}", platform::ShortTypeName<T>(), platform::ShortTypeName<T>());
  }

  void OnAwake() override {}
};

template <class T>
class SingletonResourcesAlive : public SingletonResources<T> {
 public:
  void Awake() override { this->AwakeSurvivingLoads(); }
};

}  // namespace velkor
