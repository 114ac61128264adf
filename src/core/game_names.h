#pragma once

#include <array>
#include <string>
#include <string_view>

// The names that the game's code and its authored data share. Each is checked
// against the data when the data is loaded, so a misspelt name stops the load with
// the file and the name instead of leaving a page, a camera or a button silently
// unused.
namespace velkor {

// The main menu's pages the code shows by name; the first page of the menu is the
// main one.
namespace Pages {
inline constexpr std::string_view MainMenu = "PAGE_MAINMENU";
inline constexpr std::string_view LevelSelect = "PAGE_LEVELSELECT";
inline constexpr std::array<std::string_view, 2> Named{MainMenu, LevelSelect};
}  // namespace Pages

// The level scenes: "Level" followed by the level number.
namespace Scenes {
inline constexpr std::string_view LevelPrefix = "Level";
inline std::string Level(int level) { return std::string(LevelPrefix) + std::to_string(level); }
}  // namespace Scenes

// The camera rig's cameras, by their index in each of its two sets.
namespace Cameras {
inline constexpr int Chase = 0;
// Never asked for: the ship's camera hook refuses it.
inline constexpr int Refused = 1;
inline constexpr int TouchDown = 2;
inline constexpr int Start = 3;
inline constexpr int RunStart = 4;
inline constexpr int Count = 5;
}  // namespace Cameras

// The virtual buttons the game reads; project.json binds keys and gamepad buttons to
// them and the HUD's pad holds them. Confirm presses the selected widget, Back the
// topmost back button, and Pause the shown button whose shortcut it is.
namespace VirtualButtons {
inline constexpr std::string_view MobileLeftPad = "MobileLeftPad";
inline constexpr std::string_view MobileRightPad = "MobileRightPad";
inline constexpr std::string_view Drift = "Drift";
inline constexpr std::string_view RollInput = "RollInput";
inline constexpr std::string_view SuperTurnInput = "SuperTurnInput";
inline constexpr std::string_view DriftTilt = "DriftTilt";
inline constexpr std::string_view BoostTilt = "BoostTilt";
inline constexpr std::string_view Pause = "Pause";
inline constexpr std::string_view Confirm = "Confirm";
inline constexpr std::string_view Back = "Back";
inline constexpr std::array<std::string_view, 10> All{MobileLeftPad, MobileRightPad, Drift,     RollInput,
                                                      SuperTurnInput, DriftTilt,     BoostTilt, Pause,
                                                      Confirm,        Back};
}  // namespace VirtualButtons

// The replay viewer's controls: virtual buttons of project.json's "replayInput",
// read from the devices while the game reads the recorded run.
namespace ReplayButtons {
inline constexpr std::string_view PlayPause = "ReplayPlayPause";
inline constexpr std::string_view StepBack = "ReplayStepBack";
inline constexpr std::string_view StepForward = "ReplayStepForward";
inline constexpr std::string_view SeekBack = "ReplaySeekBack";
inline constexpr std::string_view SeekForward = "ReplaySeekForward";
inline constexpr std::string_view Slower = "ReplaySlower";
inline constexpr std::string_view Faster = "ReplayFaster";
inline constexpr std::string_view Camera = "ReplayCamera";
inline constexpr std::string_view Quit = "ReplayQuit";
inline constexpr std::array<std::string_view, 9> All{PlayPause, StepBack, StepForward, SeekBack, SeekForward,
                                                     Slower,    Faster,   Camera,      Quit};
}  // namespace ReplayButtons

// An action the player binds keys and gamepad buttons to on the settings' Controls
// page: the virtual buttons it holds (project.json's bindings of the first are the
// action's defaults) and the side of the axis "Horizontal" its keys move (−1, 1, or 0
// for none).
struct ControlAction {
  std::string_view name;
  std::array<std::string_view, 2> buttons;  // the second may be empty
  int axisSide = 0;
};

// The actions, in the order of the Controls page; the page's rows name them.
namespace ControlActions {
inline constexpr std::array<ControlAction, 8> All{{
    {"SteerLeft", {VirtualButtons::MobileLeftPad, {}}, -1},
    {"SteerRight", {VirtualButtons::MobileRightPad, {}}, 1},
    {"Drift", {VirtualButtons::Drift, VirtualButtons::DriftTilt}, 0},
    {"Roll", {VirtualButtons::RollInput, VirtualButtons::BoostTilt}, 0},
    {"Turn", {VirtualButtons::SuperTurnInput, {}}, 0},
    {"Pause", {VirtualButtons::Pause, {}}, 0},
    {"Confirm", {VirtualButtons::Confirm, {}}, 0},
    {"Back", {VirtualButtons::Back, {}}, 0},
}};
}  // namespace ControlActions

}  // namespace velkor
