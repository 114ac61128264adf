/*
 * Checks how a window's opening placement is chosen and how it is kept between runs. The first
 * test gives OpeningPlacement the command line's options with a remembered placement or none, and
 * compares the whole result. The second stores a placement in preferences, reads it back, then
 * overwrites only the stored size.
 */
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "app/window_run.h"
#include "platform/storage/preferences.h"

namespace velkor::testing {
namespace {

using platform::WindowPlacement;

// The command line's size and fullscreen win; what they leave is remembered.
TEST(WindowMemory, TheCommandLineWinsOverTheRememberedWindow) {
  const WindowPlacement remembered{1000, 700, 1, true};
  struct Case {
    const char* name;
    std::optional<WindowOptions::Size> size;
    bool fullscreen;
    std::optional<WindowPlacement> remembered;
    WindowPlacement expected;
  };
  // A size on the command line also drops the remembered fullscreen but keeps the display: 1000 x
  // 700 fullscreen on display 1 becomes 900 x 600 windowed on display 1. Fullscreen alone keeps
  // the remembered size.
  const Case cases[] = {
      {"first start", {}, false, {}, {1280, 720, 0, false}},
      {"as left", {}, false, remembered, remembered},
      {"--size", WindowOptions::Size{900, 600}, false, remembered, {900, 600, 1, false}},
      {"--fullscreen", {}, true, WindowPlacement{1000, 700, 1, false}, {1000, 700, 1, true}},
      {"--fullscreen, first start", {}, true, {}, {1280, 720, 0, true}},
      {"--size --fullscreen", WindowOptions::Size{900, 600}, true, remembered, {900, 600, 1, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowOptions options;
    options.size = c.size;
    options.fullscreen = c.fullscreen;
    EXPECT_EQ(OpeningPlacement(options, c.remembered), c.expected);
  }
}

// A kept window comes back as kept; a kept size the game would not open is none.
TEST(WindowMemory, AKeptWindowComesBackAndASizeTheGameWouldNotOpenIsNone) {
  platform::Preferences prefs;
  EXPECT_FALSE(RememberedWindow(prefs));
  const WindowPlacement placement{1600, 900, 1, true};
  RememberWindow(prefs, placement);
  EXPECT_EQ(RememberedWindow(prefs), placement);
  EXPECT_EQ(prefs.GetInt("WindowDisplay"), 1);
  // The first two pairs miss 640 x 360 by one in a single dimension, so width and height are each
  // tested alone. Display and fullscreen stay as stored above.
  for (const auto& [width, height] : {std::pair{639, 360}, std::pair{640, 359}, std::pair{16385, 900}, std::pair{-1, -1}}) {
    prefs.SetInt("WindowWidth", width);
    prefs.SetInt("WindowHeight", height);
    EXPECT_FALSE(RememberedWindow(prefs)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace velkor::testing
