#include "support/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/run_options.h"
#include "persistence/save_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::UiElement;

bool TakesPointerInput(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& component) {
    return component->enabled() && dynamic_cast<const platform::PointerHandler*>(component.get()) != nullptr;
  });
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

// Whether the object's path ends with `path`, a whole name at a time.
bool PathEndsWith(const GameObject& object, std::string_view path) {
  const GameObject* at = &object;
  while (at != nullptr) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (at->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->parent();
  }
  return false;
}

bool IsLabelled(const GameObject& object, std::string_view text) {
  const auto* label = object.GetComponent<platform::Text>();
  return label != nullptr && label->enabled() && label->text == text;
}

const UiElement* ElementOf(const platform::UiTree& tree, const GameObject& object) {
  const auto found = std::find_if(tree.elements().begin(), tree.elements().end(),
                                  [&object](const UiElement& element) { return element.object == &object; });
  return found != tree.elements().end() ? &*found : nullptr;
}

// The shown widgets NAME picks: by name or path, else by the labels shown on them.
std::vector<const UiElement*> Matches(const platform::UiTree& tree, std::string_view name) {
  std::vector<const UiElement*> byName;
  for (const UiElement& element : tree.elements()) {
    if (TakesPointerInput(*element.object) && PathEndsWith(*element.object, name)) byName.push_back(&element);
  }
  if (!byName.empty()) return byName;
  std::vector<const UiElement*> byLabel;
  for (const UiElement& label : tree.elements()) {
    if (!IsLabelled(*label.object, name)) continue;
    const GameObject* widget = label.object;
    while (widget != nullptr && !TakesPointerInput(*widget)) widget = widget->parent();
    const UiElement* element = widget != nullptr ? ElementOf(tree, *widget) : nullptr;
    if (element != nullptr && std::find(byLabel.begin(), byLabel.end(), element) == byLabel.end()) {
      byLabel.push_back(element);
    }
  }
  return byLabel;
}

// The one shown widget NAME picks; throws (failing the test) with the candidates.
const UiElement& FindWidget(platform::UiRouter& router, std::string_view name) {
  router.Rebuild();
  const std::vector<const UiElement*> found = Matches(router.tree(), name);
  if (found.size() == 1) return *found.front();
  std::string message = (found.empty() ? "no shown widget is named or labelled \""
                                       : "several shown widgets are named or labelled \"") +
                        std::string(name) + "\"";
  for (const UiElement* element : found) message += " " + PathOf(*element->object);
  throw std::runtime_error(message);
}

}  // namespace

GameFixture::GameFixture() = default;

GameFixture::~GameFixture() = default;

void GameFixture::Start(const GameStart& start) {
  game_.reset();
  // A start is a new program: the class-wide progress is as a fresh process has it.
  SaveData::savedLevels = SavedLevelList{};
  SaveData::gameState = GameState{};
  RunOptions options;
  options.contentDir = start.content.empty() ? GameContent() : start.content;
  options.dataDir = dataDir_.Path();
  options.seed = start.seed;
  options.inputFile = start.inputFile;
  game_ = GameEngine::Headless(options);
  game_->LoadScene(start.scene);
  StepFrames(start.frames);
}

void GameFixture::Start(std::string scene) {
  GameStart start;
  start.scene = std::move(scene);
  Start(start);
}

void GameFixture::StepFrames(int count) {
  for (int frame = 0; frame < count; ++frame) game_->engine().Step(kFixedFrameSeconds);
}

void GameFixture::StepSeconds(float seconds) {
  // The tolerance keeps a whole number of frames' worth from gaining one to rounding.
  StepFrames(static_cast<int>(std::ceil(seconds / kFixedFrameSeconds - 1e-3f)));
}

std::filesystem::path GameFixture::GameContent() { return VELKOR_CONTENT_DIR; }

platform::UiRouter& GameFixture::router() { return game_->ui().router(); }

GameObject& GameFixture::Widget(std::string_view name) { return *FindWidget(router(), name).object; }

platform::Vector2 GameFixture::CenterOf(std::string_view name) {
  const UiElement& widget = FindWidget(router(), name);
  return platform::ToScreenPoint(*widget.canvas, widget.rect.center());
}

void GameFixture::Press(std::string_view name, int pointer) { router().PointerDown(pointer, CenterOf(name)); }

void GameFixture::Release(std::string_view name, int pointer) { router().PointerUp(pointer, CenterOf(name)); }

void GameFixture::Click(std::string_view name) {
  const platform::Vector2 at = CenterOf(name);
  router().PointerDown(platform::UiRouter::kMousePointer, at);
  router().PointerUp(platform::UiRouter::kMousePointer, at);
}

GameObject& GameFixture::Object(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (platform::Scene* scene : game_->engine().world().scenes().AllScenes()) {
    for (const auto& root : scene->rootObjects()) {
      if (root->name() != rootName) continue;
      if (GameObject* found = rest.empty() ? root.get() : root->FindChild(rest); found != nullptr) return *found;
    }
  }
  throw std::runtime_error("no object at \"" + std::string(path) + "\"");
}

bool GameFixture::LogContains(std::string_view line) const {
  return std::any_of(Log().begin(), Log().end(), [line](const platform::LogEntry& entry) { return entry.text == line; });
}

bool GameFixture::LogContains(platform::LogLevel level, std::string_view line) const {
  return log_.Contains(level, line);
}

}  // namespace velkor::testing
