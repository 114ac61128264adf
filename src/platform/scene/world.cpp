/*
 * Builds and tears down the one running world and publishes it through a file-level pointer. The
 * parts are created in the header's declaration order: resources take the registry and project
 * settings, and scenes take the lifecycle and resources, so those members must stay declared ahead
 * of their users.
 */
#include "platform/scene/world.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/schedule/real_time_clock.h"
#include "platform/schedule/scheduler.h"

namespace velkor::platform {
namespace {

World* current = nullptr;

}  // namespace

World::World(const WorldSettings& settings)
    : settings_(settings),
      project_(std::make_unique<ProjectSettings>(
          ProjectSettings::Load(settings.contentDir / "project.json"))),
      registry_(std::make_unique<ComponentRegistry>()),
      lifecycle_(std::make_unique<Lifecycle>()),
      scheduler_(std::make_unique<Scheduler>()),
      realTime_(std::make_unique<RealTimeClock>()),
      resources_(std::make_unique<Resources>(settings.contentDir, *registry_, *project_)),
      scenes_(std::make_unique<SceneManager>(*lifecycle_, *resources_)) {
  if (current != nullptr) {
    Log::Error("A second World was created while one exists");
    std::abort();
  }
  // Set only once every part is built, so a throw while loading project.json leaves no world
  // registered.
  current = this;
  Time::SetFixedDeltaTime(project_->fixedTimestep());
  Time::Reset();
}

World::~World() {
  // Both calls run while current is still set, so code they trigger can reach Current(). The
  // members then go in reverse order, scenes_ before the resources and lifecycle it was given.
  scenes_->DestroyAll();
  lifecycle_->FlushDestroys();
  current = nullptr;
}

World& World::Current() {
  if (current == nullptr) {
    Log::Error("The engine was used with no World in existence");
    std::abort();
  }
  return *current;
}

bool World::Exists() { return current != nullptr; }

}  // namespace velkor::platform
