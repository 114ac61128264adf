#pragma once

#include <filesystem>
#include <memory>

namespace velkor::platform {

class ComponentRegistry;
class Lifecycle;
class ProjectSettings;
class RealTimeClock;
class Resources;
class SceneManager;
class Scheduler;

// What the application keeps for the life of one world (the game keeps its session
// here), so that a fresh world starts from a fresh state.
class ApplicationData {
 public:
  virtual ~ApplicationData() = default;
};

struct WorldSettings {
  // Folder of the authored data: project.json, scenes/, templates/, resources/.
  std::filesystem::path contentDir;
};

// Everything one running game holds: project settings, component types, loaded
// templates, scenes, the lifecycle, the scheduler and real-time timers. One world
// exists at a time; engine code reaches it through Current().
class World {
 public:
  // Reads project.json from the content folder; throws DataError when it is bad.
  explicit World(const WorldSettings& settings);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  const WorldSettings& settings() const { return settings_; }
  ProjectSettings& project() { return *project_; }
  ComponentRegistry& registry() { return *registry_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }
  Lifecycle& lifecycle() { return *lifecycle_; }
  Scheduler& scheduler() { return *scheduler_; }
  RealTimeClock& realTime() { return *realTime_; }
  // Whether anything draws this world's frames (false in headless runs); the engine
  // sets it when a system that draws joins, and a replay's viewer clears it while it
  // runs frames it does not show (a seek).
  bool framesDrawn() const { return framesDrawn_; }
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

  // The application's data of this world; nullptr until it sets some. It is
  // destroyed after every object of the world.
  ApplicationData* applicationData() const { return applicationData_.get(); }
  void SetApplicationData(std::unique_ptr<ApplicationData> data) { applicationData_ = std::move(data); }

 private:
  // First, so it goes last.
  std::unique_ptr<ApplicationData> applicationData_;
  WorldSettings settings_;
  std::unique_ptr<ProjectSettings> project_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<RealTimeClock> realTime_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  bool framesDrawn_ = false;
};

}  // namespace velkor::platform
