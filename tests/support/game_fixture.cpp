/*
 * Runs a headless game for a test and steers it as a player would, by stepping fixed-length frames
 * and by finding shown widgets by name and pressing them through the UI router. Start comes before
 * the rest, since stepping, widgets and object lookup all go through the game it creates. A name
 * or path that finds nothing throws, which fails the test at that call.
 */
#include "support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/run_options.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_lookup.h"

namespace velkor::testing {
namespace {

using platform::GameObject;

// The one shown widget NAME picks; throws (failing the test) with the candidates.
platform::WidgetPick FindWidget(platform::UiRouter& router, std::string_view name) {
  platform::WidgetPick pick = platform::PickShownWidget(router, name);
  // Past this check the widget is not null, which Widget() relies on when it follows the pointer.
  if (pick.widget == nullptr) throw std::runtime_error(pick.problem);
  return pick;
}

}  // namespace

GameFixture::GameFixture() = default;

GameFixture::~GameFixture() = default;

void GameFixture::Start(const GameStart& start) {
  // A start is a new program: a new world, with a fresh game session.
  game_.reset();
  RunOptions options;
  options.contentDir = start.content.empty() ? GameContent() : start.content;
  // The folder belongs to the fixture and outlives the game, so a second Start in the same test
  // finds what the first one saved.
  options.dataDir = dataDir_.Path();
  options.seed = start.seed;
  options.inputFile = start.inputFile;
  options.autopilot = start.autopilot;
  game_ = GameEngine::Headless(options);
  game_->LoadScene(start.scene);
  StepFrames(start.frames);
}

void GameFixture::Stop() { game_.reset(); }

void GameFixture::Start(std::string scene) {
  GameStart start;
  start.scene = std::move(scene);
  Start(start);
}

void GameFixture::StepFrames(int count) {
  for (int frame = 0; frame < count; ++frame) game_->engine().Step(kFixedFrameSeconds);
}

// Rounds up to whole frames: 2.4 frames' worth steps 3, while 60.0001, a rounding error above 60,
// becomes 59.9991 and steps 60.
void GameFixture::StepSeconds(float seconds) {
  // The tolerance keeps a whole number of frames' worth from gaining one to rounding.
  StepFrames(static_cast<int>(std::ceil(seconds / kFixedFrameSeconds - 1e-3f)));
}

std::filesystem::path GameFixture::GameContent() { return VELKOR_CONTENT_DIR; }

platform::UiRouter& GameFixture::router() { return game_->ui().router(); }

GameObject& GameFixture::Widget(std::string_view name) { return *FindWidget(router(), name).widget->object; }

platform::Vector2 GameFixture::CenterOf(std::string_view name) { return FindWidget(router(), name).ScreenCenter(); }

void GameFixture::Press(std::string_view name, int pointer) { router().PointerDown(pointer, CenterOf(name)); }

// The centre is looked up afresh, so the widget must still be shown at the release, and one that
// moved since the press is released where it is now.
void GameFixture::Release(std::string_view name, int pointer) { router().PointerUp(pointer, CenterOf(name)); }

void GameFixture::Tap(platform::DeviceButton button) {
  platform::Input& input = platform::Input::Current();
  const auto hold = [&input, &button](bool down) {
    if (const auto* key = std::get_if<platform::Key>(&button)) {
      input.SetKey(*key, down);
      return;
    }
    // Starts empty, so it holds the tapped button alone on the press and none on the release.
    platform::GamepadButtons held;
    held.set(static_cast<std::size_t>(std::get<platform::GamepadButton>(button)), down);
    input.SetGamepadButtons(held);
  };
  hold(true);
  // A frame runs with the button down and another with it up, so the game can see both changes.
  StepFrames(1);
  hold(false);
  StepFrames(1);
}

void GameFixture::Click(std::string_view name) {
  if (const auto problem = platform::ClickShownWidget(router(), name); problem) throw std::runtime_error(*problem);
}

// Splits the path at its first slash: "A/B/C" looks for a root named A and asks it for "B/C",
// while "A" alone gives the root itself.
GameObject& GameFixture::Object(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (platform::Scene* scene : game_->engine().world().scenes().AllScenes()) {
    for (const auto& root : scene->rootObjects()) {
      if (root->name() != rootName) continue;
      // A root with the right name but without the child does not end the search, as another root
      // or scene may have the same name.
      if (GameObject* found = rest.empty() ? root.get() : root->FindChild(rest); found != nullptr) return *found;
    }
  }
  throw std::runtime_error("no object at \"" + std::string(path) + "\"");
}

// Compares whole lines, so a part of a logged line does not match.
bool GameFixture::LogContains(std::string_view line) const {
  return std::any_of(Log().begin(), Log().end(), [line](const platform::LogEntry& entry) { return entry.text == line; });
}

bool GameFixture::LogContains(platform::LogLevel level, std::string_view line) const {
  return std::any_of(Log().begin(), Log().end(), [&](const platform::LogEntry& entry) {
    return entry.level == level && entry.text == line;
  });
}

void GameFixture::StopLogCapture() {
  // A second call returns here and keeps the lines saved by the first.
  if (!log_) return;
  // Copied before the reset, which destroys the capture and its entries.
  linesBeforeStop_ = log_->Entries();
  log_.reset();
}

}  // namespace velkor::testing
