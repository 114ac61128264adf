#pragma once

#include "platform/engine/engine_system.h"

namespace velkor {

namespace platform {
class Input;
class UiRouter;
}  // namespace platform

// The menus' bound buttons, read after the input's frame has begun: Confirm presses
// the selected widget, Back the topmost back button and Pause the shown button whose
// shortcut it is (the HUD's pause button, the pause screen's resume), so the player's
// bindings reach the menus as they reach the ship.
class NavigationButtons final : public platform::EngineSystem {
 public:
  NavigationButtons(const platform::Input& input, platform::UiRouter& router) : input_(input), router_(router) {}

  void PollInput() override;

 private:
  const platform::Input& input_;
  platform::UiRouter& router_;
};

}  // namespace velkor
