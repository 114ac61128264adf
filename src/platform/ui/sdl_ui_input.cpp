/*
 * Translates SDL events into calls on the UI router. The three entry points nest: the widest
 * handles key and d-pad presses and passes the rest to the pointer function, which in turn passes
 * window events to the size function. A true result means the router was called; false leaves the
 * event to the caller. Nothing is stored here, but finger positions are computed from the router's
 * screen size, so that size has to be current before touches land correctly.
 */
#include "platform/ui/sdl_ui_input.h"

#include <SDL.h>

#include <optional>

#include "platform/ui/ui_router.h"

namespace velkor::platform {

namespace {

// Finger ids become pointer ids 1 and up; the mouse keeps its own id.
int FingerPointer(SDL_FingerID finger) { return static_cast<int>(finger & 0x3FFFFFFF) + 1; }

// SDL gives touch positions as fractions of the window, unlike the mouse's pixels, so they are
// multiplied up: (0.5, 0.25) on a 1920 × 1080 screen becomes (960, 270).
Vector2 FingerPosition(const UiRouter& router, const SDL_TouchFingerEvent& finger) {
  return Vector2(finger.x, finger.y) * router.screenSize();
}

// Repeats of a held key are not filtered out, so holding an arrow keeps moving the selection.
std::optional<NavigationKey> KeyNavigation(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_UP: return NavigationKey::Up;
    case SDLK_DOWN: return NavigationKey::Down;
    case SDLK_LEFT: return NavigationKey::Left;
    case SDLK_RIGHT: return NavigationKey::Right;
    // KMOD_SHIFT covers both shift keys, so either one reverses Tab.
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) != 0 ? NavigationKey::Previous : NavigationKey::Next;
    default: return std::nullopt;
  }
}

std::optional<NavigationKey> GamepadNavigation(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavigationKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavigationKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavigationKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavigationKey::Right;
    default: return std::nullopt;
  }
}

// An empty key means the press is not a navigation one; the event is then reported as unhandled
// and the router is left alone.
bool Navigate(UiRouter& router, std::optional<NavigationKey> key) {
  if (!key) return false;
  router.Navigate(*key);
  return true;
}

}  // namespace

bool RouteSdlEvent(UiRouter& router, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return Navigate(router, KeyNavigation(event.key));
    case SDL_CONTROLLERBUTTONDOWN:
      return Navigate(router, GamepadNavigation(event.cbutton.button));
    default:
      // Key and button releases also come this way and end in the pointer function's default case,
      // giving false.
      return RouteSdlPointerEvent(router, event);
  }
}

bool RouteSdlPointerEvent(UiRouter& router, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as synthetic mouse events; the finger events carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const Vector2 position(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        router.PointerDown(UiRouter::kMousePointer, position);
      } else {
        router.PointerUp(UiRouter::kMousePointer, position);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not a button is held, so the router sees hovering too.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      router.PointerMove(UiRouter::kMousePointer,
                         Vector2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      router.PointerDown(FingerPointer(event.tfinger.fingerId), FingerPosition(router, event.tfinger));
      return true;
    case SDL_FINGERMOTION:
      router.PointerMove(FingerPointer(event.tfinger.fingerId), FingerPosition(router, event.tfinger));
      return true;
    case SDL_FINGERUP:
      router.PointerUp(FingerPointer(event.tfinger.fingerId), FingerPosition(router, event.tfinger));
      return true;
    case SDL_WINDOWEVENT:
      return RouteSdlWindowEvent(router, event);
    default:
      return false;
  }
}

bool RouteSdlWindowEvent(UiRouter& router, const SDL_Event& event) {
  // The event type is tested first because SDL_Event is a union: the window member has meaning
  // only for window events.
  if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
  router.SetScreenSize(Vector2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
  return true;
}

}  // namespace velkor::platform
