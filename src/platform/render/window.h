#pragma once

#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace velkor::platform {

struct WindowSettings {
  std::string title = "Velkor";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Opened hidden, for a caller that places the window before showing it.
  bool hidden = false;
};

// Where a window stands, as it would open again: its size when not fullscreen (kept
// while it is), the display it is on (by SDL's index) and whether it fills it.
struct WindowPlacement {
  int width = 1280;
  int height = 720;
  int display = 0;
  bool fullscreen = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The SDL window with its OpenGL 3.3 core context (resizable, high-DPI aware).
// Platform-internal: input and the user interface register for its events here.
class Window {
 public:
  // Throws NoDisplayError when there is no display, RenderError when the context is
  // below 3.3.
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  using EventListener = std::function<void(const SDL_Event&)>;
  void AddEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }

  // Reads every pending event, hands each to the listeners, and notes a request to
  // close the window.
  void PollEvents();
  bool quitRequested() const { return quitRequested_; }

  void ToggleFullscreen();
  // Centred on the placement's display (the first when there is no such display), at
  // its size, filling the display when it is fullscreen.
  void Place(const WindowPlacement& placement);
  WindowPlacement Placement() const;
  void Show();
  void SetVsync(bool on);
  // Size in window pixels (the overlay's units) and in drawable pixels.
  void Size(int& width, int& height) const;
  void DrawableSize(int& width, int& height) const;
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<EventListener> listeners_;
  bool quitRequested_ = false;
  // The size outside fullscreen, followed through the window's size changes.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
};

}  // namespace velkor::platform
