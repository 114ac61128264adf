// Whole-program figures of the window front end, in a real window (under Xvfb with
// Mesa when there is no display): the frame time of a camera flying along the ocean
// track with 1,000 live particles, the frame time of a run in flight on Level2 with
// its map, the ship's effects and the HUD at 1280×720 and at 1920×1080 (each with the
// CPU time the frame costs the process), and the time from process start to the first
// presented frame of the Main menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "app/game_components.h"
#include "app/game_engine.h"
#include "app/level_start.h"
#include "app/run_options.h"
#include "core/definitions.h"
#include "core/run_state.h"
#include "flow/controller_roles.h"
#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/temp_folder.h"
#include "ship/vehicle.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using velkor::platform::GameObject;

// Starts a program with its output silenced, so only the figures are printed; its
// stderr goes to `errorFd` instead when one is given.
pid_t Spawn(const std::vector<std::string>& arguments, int errorFd = -1) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (errorFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed != 0 ? -1 : pid;
}

// Starts Xvfb at 1920×1080 (the largest window timed) when no display is set, for the
// life of the program.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (std::getenv("DISPLAY") != nullptr) return;
    int number = 99;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string name = std::string(":").append(std::to_string(number));
    pid_ = Spawn({"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    setenv("DISPLAY", name.c_str(), 1);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

VirtualDisplay& Display() {
  static VirtualDisplay display;
  return display;
}

// One world exists at a time (the drawable components' lists are class-wide), so the
// benchmarks' worlds take turns in one slot: asking for one kind ends the other.
class BenchWorld {
 public:
  virtual ~BenchWorld() = default;
};

std::unique_ptr<BenchWorld>& WorldSlot() {
  static std::unique_ptr<BenchWorld> slot;
  return slot;
}

template <typename World>
World& OnlyWorld() {
  auto* world = dynamic_cast<World*>(WorldSlot().get());
  if (world == nullptr) {
    WorldSlot().reset();
    auto made = std::make_unique<World>();
    world = made.get();
    WorldSlot() = std::move(made);
    // Exit handlers run before the destructors of statics made before them, so the
    // world ends while everything its making set up still stands.
    std::atexit([] { WorldSlot().reset(); });
  }
  return *world;
}

// The ocean level, whose camera flies as a chase camera
// along the centre line at 300 units per second, pushing 1,000 particles ahead.
class TrackFlight : public BenchWorld {
 public:
  TrackFlight()
      : engine_({.contentDir = VELKOR_CONTENT_DIR}),
        centreLine_(velkor::LoadTrackData(fs::path(VELKOR_CONTENT_DIR) / "tracks" / "Level0.json").points) {
    velkor::RegisterGameComponents(engine_.world().registry());
    engine_.AddSystem(std::make_unique<velkor::platform::WindowSystem>(
        velkor::platform::WindowSettings{.vsync = false}, fs::temp_directory_path()));
    engine_.world().scenes().LoadSceneNow("Level0");
    // The level's own camera, under its ocean sky.
    camera_ = &velkor::platform::FindObjectOfType<velkor::platform::Camera>()->gameObject();
    GameObject& spray = GameObject::Create("Spray", camera_);
    spray.transform().SetLocalPosition({0.0f, -2.0f, 30.0f});
    auto& particles = spray.AddComponent<velkor::platform::ParticleSystem>();
    particles.maxParticles = 1000;
    particles.burstCount = 1000;
    particles.emissionRate = 1000.0f;
    particles.startLifetime = 3.0f;
    particles.coneAngle = 60.0f;
    particles.Play();
    particles_ = &particles;
  }

  void Frame() {
    distance_ += 300.0f / 60.0f;
    if (distance_ > centreLine_.length()) distance_ = 0.0f;
    const velkor::RoadFrame frame = centreLine_.At(distance_);
    camera_->transform().SetPosition(frame.position + frame.up * 6.0f - frame.forward * 15.0f);
    camera_->transform().SetRotation(velkor::platform::LookRotation(frame.forward, frame.up));
    engine_.Step(1.0f / 60.0f);
  }
  int liveParticles() const { return particles_->particleCount(); }

 private:
  velkor::platform::Engine engine_;
  velkor::CentreLine centreLine_;
  GameObject* camera_ = nullptr;
  velkor::platform::ParticleSystem* particles_ = nullptr;
  float distance_ = 0.0f;
};

// The CPU time of the whole process, every thread included (the software rasteriser's
// too), in milliseconds: on a shared machine the wall clock also counts the others.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void render_track_frame_ms(benchmark::State& state) {
  Display();
  TrackFlight& flight = OnlyWorld<TrackFlight>();
  for (int i = 0; i < 30; ++i) flight.Frame();  // warm up caches and the driver
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) flight.Frame();
  state.counters["cpu"] = benchmark::Counter(ProcessCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
  if (flight.liveParticles() != 1000) state.SkipWithError("fewer than 1,000 live particles");
}
BENCHMARK(render_track_frame_ms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);

// A run in flight on Level2 as `--level 2 --play --autopilot` starts it in a window of
// Width × Height, on a data folder of its own where Level2 is unlocked: the whole game
// with its map, the ship's effects and the HUD, the robot flying. Play is pressed
// through the interface; the timed frames start 6 s after the release, once the
// countdown has gone and the ship is at speed.
template <int Width, int Height>
class RunOnLevel2 : public BenchWorld {
 public:
  RunOnLevel2() {
    velkor::RunOptions options;
    options.contentDir = VELKOR_CONTENT_DIR;
    options.dataDir = dataDir_.Path();
    options.autopilot = velkor::AutopilotMode::Full;
    game_ = velkor::GameEngine::Windowed(
        options, velkor::platform::WindowSettings{.width = Width, .height = Height, .vsync = false});
    game_->LoadScene({});
    Frame();
    for (const int level : {1, 2}) velkor::SaveData::UnlockLevel(level);
    velkor::LevelStart start(2, true);
    for (int frame = 0; frame < 600 && !InFlight(); ++frame) {
      Frame();
      if (start.AfterFrame() == velkor::LevelStart::Status::Failed) return;
    }
    for (int frame = 0; frame < 360; ++frame) Frame();
  }

  void Frame() { game_->engine().Step(velkor::kFixedFrameSeconds); }
  bool InFlight() const {
    const std::optional<velkor::ControllerRoles> controller = velkor::CurrentControllerRoles();
    return controller && controller->run.state == velkor::State::InGame && controller->run.playerControl &&
           !controller->run.playerControl->playerDead;
  }

 private:
  velkor::platform::TempFolder dataDir_;
  std::unique_ptr<velkor::GameEngine> game_;
};

template <class Run>
void TimeRunFrames(benchmark::State& state) {
  Display();
  Run& run = OnlyWorld<Run>();
  if (!run.InFlight()) {
    state.SkipWithError("the run on Level2 is not in flight");
    return;
  }
  for (int i = 0; i < 30; ++i) run.Frame();  // warm up caches and the driver
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) run.Frame();
  state.counters["cpu"] = benchmark::Counter(ProcessCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
  if (!run.InFlight()) state.SkipWithError("the run on Level2 ended while timed");
}

void render_run_frame_ms(benchmark::State& state) { TimeRunFrames<RunOnLevel2<1280, 720>>(state); }
BENCHMARK(render_run_frame_ms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

void render_run_frame_1080p_ms(benchmark::State& state) { TimeRunFrames<RunOnLevel2<1920, 1080>>(state); }
BENCHMARK(render_run_frame_1080p_ms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// The game as a player starts it, on a fresh data folder: from just before the process
// is spawned to the first presented frame of the Main menu, which the game reports on
// the monotonic clock with --verbose. The teardown after that frame is not counted.
double MenuFirstFrameMs(const fs::path& dataDir) {
  fs::remove_all(dataDir);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1.0;
  const auto spawned = std::chrono::steady_clock::now();
  const pid_t pid = Spawn({VELKOR_BINARY, "--verbose", "--frames", "1", "--data-dir", dataDir.string()}, pipeFds[1]);
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  const std::string marker = "First frame presented at ";
  const std::size_t at = output.find(marker);
  if (at == std::string::npos) return -1.0;
  const double presentedMs = std::strtod(output.c_str() + at + marker.size(), nullptr);
  return presentedMs - std::chrono::duration<double, std::milli>(spawned.time_since_epoch()).count();
}

void startup_first_frame_ms(benchmark::State& state) {
  Display();
  const fs::path dataDir = fs::temp_directory_path() / "velkor-bench-startup";
  for (auto _ : state) {
    const double ms = MenuFirstFrameMs(dataDir);
    if (ms < 0.0) {
      state.SkipWithError("the game did not report its first frame");
      break;
    }
    state.SetIterationTime(ms / 1e3);
  }
  fs::remove_all(dataDir);
}
BENCHMARK(startup_first_frame_ms)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
