#include "app/game_engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>

#include "app/frame_writes.h"
#include "app/game_components.h"
#include "app/navigation_buttons.h"
#include "autopilot/autopilot.h"
#include "bindings/saved_bindings.h"
#include "core/game_names.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/input/input_system.h"
#include "platform/input/input_timeline.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"
#include "platform/scene/data_error.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/settings_section.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/advert_overlay.h"
#include "platform/services/advert_service.h"
#include "platform/storage/storage.h"
#include "platform/ui/sdl_ui_input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_lookup.h"

union SDL_Event;  // handed on by reference only

namespace velkor {
namespace {

// The input, after the robot driver when one is asked for: the robot decides first in
// the frame, so the input reads its buttons in the same frame; then the menus' bound
// buttons, which read the input's frame.
platform::InputSystem& AddInput(platform::Engine& engine, const RunOptions& options,
                                std::unique_ptr<platform::InputSystem> input, platform::UiSystem& ui) {
  platform::InputSystem& devices = *input;
  if (options.autopilot) {
    auto robot = std::make_unique<Autopilot>(*options.autopilot);
    devices.input().AddButtonFeed(*robot);
    engine.AddSystem(std::move(robot));
  }
  engine.AddSystem(std::move(input));
  engine.AddSystem(std::make_unique<NavigationButtons>(devices.input(), ui.router()));
  return devices;
}

// The timeline of `file`, whose clicks press the user interface's widgets through its
// router as a mouse does; a click that finds no widget to press is one error line.
platform::InputTimeline LoadTimeline(const std::filesystem::path& file, platform::UiSystem& ui) {
  platform::InputTimeline timeline = platform::InputTimeline::Load(file, platform::CurrentInputSettings().buttons);
  timeline.SetClickHandler([&ui, file = file.string()](const std::string& name) {
    if (const auto problem = platform::ClickShownWidget(ui.router(), name); problem) {
      platform::Log::Error(fmt::format("input timeline {}: {}; the click is skipped", file, *problem));
    }
  });
  return timeline;
}

// Every virtual button that project.json binds is one the game reads, so a misspelt
// binding stops the start instead of holding a button nobody reads.
void CheckButtonBindings(const platform::InputSettings& settings, const std::filesystem::path& project) {
  for (std::size_t index = 0; index < settings.buttons.size(); ++index) {
    const std::string& name = settings.buttons[index].name;
    if (std::find(VirtualButtons::All.begin(), VirtualButtons::All.end(), name) != VirtualButtons::All.end()) continue;
    throw platform::DataError(fmt::format("{}: /input/buttons/{}/name: \"{}\" is no button the game reads",
                                          project.string(), index, name));
  }
}

void OpenDataFolder(const RunOptions& options) {
  platform::Storage::Open(platform::ResolveDataFolder(options.dataDir));
}

}  // namespace

GameEngine::GameEngine(const RunOptions& options) : seed_(options.seed), engine_({.contentDir = options.contentDir}) {
  CheckButtonBindings(platform::CurrentInputSettings(), options.contentDir / "project.json");
  RegisterGameComponents(engine_.world().registry());
  platform::Random::InitState(options.seed);
  // First of the systems, so it holds a frame's writes from its very start.
  engine_.AddSystem(std::make_unique<FrameWrites>());
}

void GameEngine::RenewWorld() {
  engine_.RenewWorld();
  platform::RegisterPhysicsComponents(engine_.world().registry());
  RegisterGameComponents(engine_.world().registry());
  platform::Random::InitState(seed_);
}

std::unique_ptr<GameEngine> GameEngine::Headless(const RunOptions& options, platform::AudioSystem::Output audio) {
  OpenDataFolder(options);
  std::unique_ptr<GameEngine> game(new GameEngine(options));
  platform::Engine& engine = game->engine_;
  // Nothing draws the interface here: it is laid out and tinted, but no draw list is built.
  auto ui = std::make_unique<platform::UiSystem>(platform::UiSystem::Output::None);
  game->ui_ = ui.get();
  auto input = std::make_unique<platform::InputSystem>(PlayerInputSettings(platform::CurrentInputSettings()));
  platform::InputSystem& devices = *input;
  game->input_ = input.get();
  if (!options.inputFile.empty()) input->UseTimeline(LoadTimeline(options.inputFile, *ui));
  AddInput(engine, options, std::move(input), *ui);
  platform::AddPhysics(engine);
  engine.AddSystem(std::make_unique<platform::AudioSystem>(
      platform::ClipLibrary::Load(options.contentDir / "audio"), audio));
  // Pressing the on-screen pad holds its virtual buttons here as in the window.
  devices.input().AddButtonFeed(ui->padButtons());
  engine.AddSystem(std::move(ui));
  return game;
}

std::unique_ptr<GameEngine> GameEngine::Windowed(const RunOptions& options, const platform::WindowSettings& settings,
                                                 const std::function<platform::WindowPlacement()>& opening,
                                                 WindowInput served) {
  // Painting the interface's atlas takes tens of milliseconds and needs no window, so
  // a worker does it while the window and its GL context open on the main thread.
  std::future<std::unique_ptr<platform::UiSystem>> painting =
      std::async(std::launch::async, [] { return std::make_unique<platform::UiSystem>(); });
  // Opening the data folder mostly waits on the disk (a fresh preferences store is
  // created and synced), so another worker does it meanwhile too: nothing reads the
  // preferences before the window is open.
  std::future<void> dataFolder = std::async(std::launch::async, [&options] { OpenDataFolder(options); });
  std::unique_ptr<GameEngine> game(new GameEngine(options));
  platform::Engine& engine = game->engine_;
  std::unique_ptr<platform::WindowSystem> window;
  try {
    platform::WindowSettings opened = settings;
    opened.hidden = static_cast<bool>(opening);
    window = std::make_unique<platform::WindowSystem>(opened, platform::ResolveDataFolder(options.dataDir));
  } catch (...) {
    // An unusable data folder is reported first, as when it was opened before the window.
    dataFolder.get();
    throw;
  }
  dataFolder.get();
  if (opening) {
    window->window().Place(opening());
    window->window().Show();
  }
  game->window_ = window.get();
  engine.AddSystem(std::move(window));

  std::unique_ptr<platform::UiSystem> ui = painting.get();
  platform::UiSystem& userInterface = *ui;
  game->ui_ = ui.get();
  // A scripted timeline replaces the devices: the window then only hands on its size.
  const bool scripted = !options.inputFile.empty();
  auto input = std::make_unique<platform::InputSystem>(PlayerInputSettings(platform::CurrentInputSettings()));
  game->input_ = input.get();
  if (scripted) {
    input->UseTimeline(LoadTimeline(options.inputFile, userInterface));
  } else {
    input->UseSdlDevices();
  }
  if (served == WindowInput::Viewer) {
    input->DetachDevices(engine.world().project().Section<platform::InputSettings>("replayInput"));
  }
  platform::InputSystem& devices = AddInput(engine, options, std::move(input), userInterface);
  platform::AddPhysics(engine);
  engine.AddSystem(std::make_unique<platform::AudioSystem>(
      platform::ClipLibrary::Load(options.contentDir / "audio"), platform::AudioSystem::Output::Device));
  engine.AddSystem(std::move(ui));

  platform::Window& screen = game->window_->window();
  screen.AddEventListener([&devices, &userInterface, scripted, served](const SDL_Event& event) {
    if (scripted) {
      platform::RouteSdlWindowEvent(userInterface.router(), event);
      return;
    }
    devices.HandleSdlEvent(event);
    if (served == WindowInput::Viewer) {
      platform::RouteSdlPointerEvent(userInterface.router(), event);
    } else {
      platform::RouteSdlEvent(userInterface.router(), event);
    }
  });
  int width = 0;
  int height = 0;
  screen.Size(width, height);
  userInterface.router().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  game->window_->renderer().SetOverlay(&userInterface.drawList());
  devices.input().AddButtonFeed(userInterface.padButtons());
  platform::AdvertService::SetPresenter(platform::AdvertOverlay::Present);
  return game;
}

void GameEngine::LoadScene(std::string_view name) {
  platform::World& world = engine_.world();
  if (!name.empty()) {
    world.scenes().LoadSceneNow(name);
    return;
  }
  const auto& scenes = world.project().scenes();
  if (scenes.empty()) {
    throw platform::DataError(
        (world.settings().contentDir / "project.json").string() + ": /scenes: expected at least one scene");
  }
  world.scenes().LoadSceneNow(scenes.front());
}

}  // namespace velkor
