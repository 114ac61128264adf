#pragma once

#include <optional>

#include "platform/render/window.h"

namespace velkor {

namespace platform {
class Preferences;
}

struct WindowOptions;

// Window sizes the game opens: below this the interface no longer reads; above it no
// driver makes a surface.
inline constexpr int kMinWindowWidth = 640;
inline constexpr int kMinWindowHeight = 360;
inline constexpr int kMaxWindowSide = 16384;

// The window as the last session left it, kept in the preferences "WindowWidth",
// "WindowHeight", "WindowDisplay" and "WindowFullscreen"; nullopt when none is kept or
// the kept size is outside the sizes the game opens.
std::optional<platform::WindowPlacement> RememberedWindow(const platform::Preferences& prefs);
void RememberWindow(platform::Preferences& prefs, const platform::WindowPlacement& placement);

// Where the window opens: the command line's size and fullscreen win; what they leave
// comes from the remembered window (a size given on the command line opens a window
// of that size rather than a remembered fullscreen), else 1280x720 on the first
// display.
platform::WindowPlacement OpeningPlacement(const WindowOptions& options,
                                           const std::optional<platform::WindowPlacement>& remembered);

}  // namespace velkor
