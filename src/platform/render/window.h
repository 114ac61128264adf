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
};

}  // namespace velkor::platform
