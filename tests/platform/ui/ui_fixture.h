/*
 * Gives UI tests a 1920 × 1080 canvas and places widgets on it in window pixels with y down, while
 * the rectangles themselves measure y upwards. The constructor registers the component types
 * before it creates the canvas, and new widgets hang under that canvas or under a given parent.
 * Pointer input goes through one router, and a recording component can serve as the target of
 * event bindings.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_router.h"
#include "support/engine_fixture.h"

namespace velkor::testing {

// Records the calls of its methods, with their argument ("Count:3").
class MessageLog : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::MessageLog";
  std::vector<std::string> received;

  template <class M>
  void Methods(M& m) {
    m("Ping", &MessageLog::Ping);
    m("Pong", &MessageLog::Pong);
    m("Count", &MessageLog::Count);
    m("Scale", &MessageLog::Scale);
    m("Mute", &MessageLog::Mute);
    m("Say", &MessageLog::Say);
  }

  void Ping() { received.emplace_back("Ping"); }
  void Pong() { received.emplace_back("Pong"); }
  void Count(int value) { received.push_back(fmt::format("Count:{}", value)); }
  // fmt writes 0.5f as "Scale:0.5", and a bool as a word, as in "Mute:true".
  void Scale(float value) { received.push_back(fmt::format("Scale:{}", value)); }
  void Mute(bool value) { received.push_back(fmt::format("Mute:{}", value)); }
  void Say(const std::string& value) { received.push_back("Say:" + value); }
};

// A 1920 × 1080 canvas (one canvas unit = one window pixel) and helpers that place
// widgets on it by their centre.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    platform::RegisterUiComponents(registry());
    registry().Register<MessageLog>();
    canvasObject_ = &platform::GameObject::Create("Canvas");
    canvas_ = &canvasObject_->AddComponent<platform::Canvas>();
    router_.SetScreenSize({1920.0f, 1080.0f});
  }

  // An object with a centred rectangle at `center` (window pixels) of `size`.
  platform::GameObject& Widget(const std::string& name, platform::Vector2 center,
                               platform::Vector2 size, platform::GameObject* parent = nullptr) {
    platform::GameObject& object = platform::GameObject::Create(name, parent != nullptr ? parent : canvasObject_);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the whole size. The pivot
    // is left at its default, and `center` means the centre only while that default is the middle.
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    const platform::Vector2 parentTopLeft = TopLeftOf(parent);
    // The y offset is negated because anchored positions point up. A centre of {450, 350} in a
    // parent whose corner is {250, 150} gives {200, -200}.
    rect.anchoredPosition = {center.x - parentTopLeft.x, -(center.y - parentTopLeft.y)};
    rect.sizeDelta = size;
    return object;
  }

  // A widget with a raycast image, so pointers find it.
  template <class T>
  T& Add(const std::string& name, platform::Vector2 center, platform::Vector2 size = {200.0f, 100.0f},
         platform::GameObject* parent = nullptr) {
    platform::GameObject& object = Widget(name, center, size, parent);
    object.AddComponent<platform::Image>();
    return object.AddComponent<T>();
  }

  static platform::RectTransform& RectOf(platform::GameObject& object) {
    return *object.GetComponent<platform::RectTransform>();
  }

  void Click(platform::Vector2 at, int pointer = platform::UiRouter::kMousePointer) {
    router_.PointerDown(pointer, at);
    router_.PointerUp(pointer, at);
  }

  platform::GameObject* canvasObject_ = nullptr;
  platform::Canvas* canvas_ = nullptr;
  platform::UiRouter router_;

 private:
  platform::Vector2 TopLeftOf(const platform::GameObject* parent) const {
    if (parent == nullptr) return {0.0f, 0.0f};
    // A parent must already have a RectTransform, as the result is used without a check.
    const platform::UiRect rect = parent->GetComponent<platform::RectTransform>()->Rect();
    // The top edge is max().y, measured from the bottom: 930 becomes 150 from the top. The 1080
    // ties this to the fixture's canvas size.
    return {rect.min.x, 1080.0f - rect.max().y};
  }
};

}  // namespace velkor::testing
