/*
 * Carries the window's size, display and fullscreen state between sessions in four preferences,
 * and merges them with the command line when a window opens. Only the size is checked on reading.
 */
#include "app/window_memory.h"

#include "app/window_run.h"
#include "platform/storage/preferences.h"

namespace velkor {
namespace {

constexpr std::string_view kWidth = "WindowWidth";
constexpr std::string_view kHeight = "WindowHeight";
constexpr std::string_view kDisplay = "WindowDisplay";
constexpr std::string_view kFullscreen = "WindowFullscreen";

bool Opens(int width, int height) {
  return width >= kMinWindowWidth && height >= kMinWindowHeight && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

}  // namespace

std::optional<platform::WindowPlacement> RememberedWindow(const platform::Preferences& prefs) {
  const platform::WindowPlacement placement{prefs.GetInt(kWidth), prefs.GetInt(kHeight), prefs.GetInt(kDisplay),
                                            prefs.GetInt(kFullscreen) != 0};
  if (!Opens(placement.width, placement.height)) return std::nullopt;
  return placement;
}

void RememberWindow(platform::Preferences& prefs, const platform::WindowPlacement& placement) {
  // An unchanged placement writes nothing. A stored size out of range reads as nullopt, which
  // equals no placement, so it is overwritten.
  if (RememberedWindow(prefs) == placement) return;
  // One transaction keeps the four values together, so a new width is not stored beside an old
  // height.
  prefs.BeginTransaction();
  prefs.SetInt(kWidth, placement.width);
  prefs.SetInt(kHeight, placement.height);
  prefs.SetInt(kDisplay, placement.display);
  prefs.SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
  prefs.CommitTransaction();
}

platform::WindowPlacement OpeningPlacement(const WindowOptions& options,
                                           const std::optional<platform::WindowPlacement>& remembered) {
  platform::WindowPlacement placement = remembered.value_or(platform::WindowPlacement{});
  if (options.size) {
    placement.width = options.size->width;
    placement.height = options.size->height;
    // Cleared before the fullscreen option is applied: a size of 800x600 turns a remembered
    // fullscreen into a window, while a size given together with --fullscreen still opens
    // fullscreen.
    placement.fullscreen = false;
  }
  if (options.fullscreen) placement.fullscreen = true;
  return placement;
}

}  // namespace velkor
