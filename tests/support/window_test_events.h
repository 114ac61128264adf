#pragma once

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace velkor::testing {

// Devices as a window test drives them: SDL events pushed into the window's queue.
inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

inline SDL_Event MouseButtonEvent(Uint32 type, platform::Vector2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<int>(at.x);
  event.button.y = static_cast<int>(at.y);
  return event;
}

inline void PushEvent(SDL_Event event) { SDL_PushEvent(&event); }

// While it lives, the window's losses of focus are kept from the game, and a gamepad's
// events reach it in the background. Other tests' windows on the same display take the
// focus at any moment: where no window manager runs, SDL gives every window it shows
// the focus, then drops a gamepad's events, and the game rightly lets go of every key.
// The keys here are pushed into the queue, not typed, so nothing is lost.
class PushedEventsOnly {
 public:
  PushedEventsOnly() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetEventFilter(KeepsFocus, nullptr);
  }
  ~PushedEventsOnly() { SDL_SetEventFilter(nullptr, nullptr); }
  PushedEventsOnly(const PushedEventsOnly&) = delete;
  PushedEventsOnly& operator=(const PushedEventsOnly&) = delete;

 private:
  static int KeepsFocus(void*, SDL_Event* event) {
    return event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_FOCUS_LOST;
  }
};

// Turns off every camera, so a frame draws only the interface: a frame of the 3-D scene
// takes most of a second on a software renderer in a debug build.
inline void DrawOnlyTheInterface() {
  while (!platform::Camera::Enabled().items().empty()) platform::Camera::Enabled().items().front()->SetEnabled(false);
}

}  // namespace velkor::testing
