/*
 * Opens an SDL window with an OpenGL 3.3 core context, moves it in and out of fullscreen, and
 * passes SDL's events to registered listeners. A constructor that throws gets no destructor call,
 * so the failure paths after SDL's video start release what was acquired before them. The size
 * outside fullscreen is kept in the object, because SDL reports the display-filling size while the
 * window is fullscreen; toggling, placing and event polling share that pair.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/render/render_error.h"

namespace velkor::platform {
namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// A display server to talk to, or a video driver asked for by name.
bool DisplayNamed() { return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

bool IsFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// SDL falls back to drivers that show nothing when no display server answers; those
// count as no display unless asked for by name.
bool ShowsNothing() {
  // Needs the video subsystem running: before that SDL returns null here, which a string_view
  // cannot be built from.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return !Set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

}  // namespace

Window::Window(const WindowSettings& settings) {
  if (!DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError();
  if (ShowsNothing()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError();
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  windowedWidth_ = settings.width;
  windowedHeight_ = settings.height;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (window_ == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError();
  }
  context_ = SDL_GL_CreateContext(window_);
  // Creating the context also makes it current, which epoxy_gl_version needs. That returns ten
  // times the major version plus the minor: a 3.1 driver gives 31, fails the test and is reported
  // as 3.1.
  if (context_ == nullptr || epoxy_gl_version() < 33) {
    // Built before the cleanup, while the context can still be queried and SDL's error text is
    // unchanged.
    const std::string reason =
        context_ == nullptr ? std::string(SDL_GetError())
                            : fmt::format("the driver offers version {:.1f}", epoxy_gl_version() / 10.0);
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError(fmt::format("OpenGL 3.3 core is needed: {}", reason));
  }
  SetVsync(settings.vsync);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) quitRequested_ = true;
    // Size changes during fullscreen are skipped, or the display's size would replace the one to
    // return to.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !IsFullscreen(window_)) {
      SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    for (const EventListener& listener : listeners_) listener(event);
  }
}

// Back from fullscreen, the window takes its size outside fullscreen again (one
// placed fullscreen was made the display's size first).
void Window::ToggleFullscreen() {
  if (!IsFullscreen(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void Window::Place(const WindowPlacement& placement) {
  // With two displays, index 2 falls back to 0, as does any index when SDL's count fails and is
  // negative.
  const int display = placement.display >= 0 && placement.display < SDL_GetNumVideoDisplays() ? placement.display : 0;
  // Fullscreen is left first so that the size and position below act on an ordinary window.
  if (IsFullscreen(window_)) SDL_SetWindowFullscreen(window_, 0);
  windowedWidth_ = placement.width;
  windowedHeight_ = placement.height;
  SDL_Rect bounds{};
  if (placement.fullscreen && SDL_GetDisplayBounds(display, &bounds) == 0) {
    // Covering the display already, the window draws its first frame at the size
    // fullscreen gives it, as one opened fullscreen does.
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowSize(window_, placement.width, placement.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  // Reached with fullscreen set only when the display's bounds could not be read.
  if (placement.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlacement Window::Placement() const {
  // SDL gives a negative index on failure, which becomes display 0.
  return {windowedWidth_, windowedHeight_, std::max(SDL_GetWindowDisplayIndex(window_), 0), IsFullscreen(window_)};
}

void Window::Show() { SDL_ShowWindow(window_); }

void Window::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

// On a high-DPI display this can exceed Size: at a scale of 2, 1280x720 becomes 2560x1440.
void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace velkor::platform
