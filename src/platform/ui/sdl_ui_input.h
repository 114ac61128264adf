#pragma once

union SDL_Event;

namespace velkor::platform {

class UiRouter;

// Hands one window event to the router: mouse buttons and motion (the mouse is one
// pointer), each touch finger as its own pointer, the moving keys (arrows, Tab,
// Shift+Tab), the gamepad's d-pad, and window size changes. Returns whether the event
// was one of these. Confirming and going back are bindings the player may change, so
// they reach the router through the input's virtual buttons instead.
bool RouteSdlEvent(UiRouter& router, const SDL_Event& event);

// Hands on the pointers (mouse and fingers) and the window size changes only, for a
// window whose keys and gamepads serve something else (a replay's viewer).
bool RouteSdlPointerEvent(UiRouter& router, const SDL_Event& event);

// Hands on only the window size changes, for a window whose pointers and keys are
// scripted instead.
bool RouteSdlWindowEvent(UiRouter& router, const SDL_Event& event);

}  // namespace velkor::platform
