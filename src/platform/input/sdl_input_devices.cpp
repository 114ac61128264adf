/*
 * Turns SDL events into key, gamepad, stick and accelerometer state on the Input it currently
 * points to. HandleEvent passes keys straight through, but stores each pad's state and merges it
 * with the others', so several pads act as one. Mouse motion is only remembered as a tilt, which
 * BeforeFrame can turn into an accelerometer reading when no real sensor was opened. BeforeFrame
 * therefore belongs after the frame's events and before the input's BeginFrame. FeedInto changes
 * the target, while the pads, the sensor and the stored tilt stay with this object.
 */
#include "platform/input/sdl_input_devices.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace velkor::platform {
namespace {

// The top of SDL's signed 16-bit axis range, which runs from -32768 to 32767. The extra step on
// the negative side is why the axis event clamps its result.
constexpr float kStickRange = 32767.0f;

// Scancodes name physical key positions, not printed letters, so W, A, S and D stay in the same
// place whatever the keyboard layout. A scancode without a case gives nullopt, which HandleEvent
// ignores, so a new Key needs a case here before the keyboard can produce it.
std::optional<Key> KeyOf(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_B: return Key::B;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_G: return Key::G;
    case SDL_SCANCODE_H: return Key::H;
    case SDL_SCANCODE_I: return Key::I;
    case SDL_SCANCODE_J: return Key::J;
    case SDL_SCANCODE_K: return Key::K;
    case SDL_SCANCODE_L: return Key::L;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_N: return Key::N;
    case SDL_SCANCODE_O: return Key::O;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_T: return Key::T;
    case SDL_SCANCODE_U: return Key::U;
    case SDL_SCANCODE_V: return Key::V;
    case SDL_SCANCODE_X: return Key::X;
    case SDL_SCANCODE_Y: return Key::Y;
    case SDL_SCANCODE_Z: return Key::Z;
    case SDL_SCANCODE_1: return Key::Digit1;
    case SDL_SCANCODE_2: return Key::Digit2;
    case SDL_SCANCODE_3: return Key::Digit3;
    case SDL_SCANCODE_4: return Key::Digit4;
    case SDL_SCANCODE_5: return Key::Digit5;
    case SDL_SCANCODE_6: return Key::Digit6;
    case SDL_SCANCODE_7: return Key::Digit7;
    case SDL_SCANCODE_8: return Key::Digit8;
    case SDL_SCANCODE_9: return Key::Digit9;
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
    case SDL_SCANCODE_GRAVE: return Key::Grave;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_KP_1: return Key::Keypad1;
    case SDL_SCANCODE_KP_2: return Key::Keypad2;
    case SDL_SCANCODE_KP_3: return Key::Keypad3;
    case SDL_SCANCODE_KP_4: return Key::Keypad4;
    case SDL_SCANCODE_KP_5: return Key::Keypad5;
    case SDL_SCANCODE_KP_6: return Key::Keypad6;
    case SDL_SCANCODE_KP_7: return Key::Keypad7;
    case SDL_SCANCODE_KP_8: return Key::Keypad8;
    case SDL_SCANCODE_KP_9: return Key::Keypad9;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
    case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
    default: return std::nullopt;
  }
}

// A device tilted sideways so that `sideways` g of gravity acts along its x axis.
Vector3 Tilted(float sideways) {
  // The clamp keeps the root's argument from going negative. The result has length 1: 0.6 gives
  // (0.6, 0, -0.8), and 0 gives (0, 0, -1), a device lying flat.
  const float x = std::clamp(sideways, -1.0f, 1.0f);
  return {x, 0.0f, -std::sqrt(1.0f - x * x)};
}

}  // namespace

// Defined here so that the header needs no SDL types. The destructor has to stay in this file too,
// where the type is complete.
struct SdlInputDevices::Devices {
  // The last known state of one pad, kept because SDL reports changes one pad at a time and
  // mergePads needs the state of all of them.
  struct Gamepad {
    SDL_GameController* controller = nullptr;
    GamepadButtons held;
    float leftX = 0.0f;
  };

  // Keyed by instance id, which stays with a pad while it is connected, unlike its device index.
  std::map<SDL_JoystickID, Gamepad> gamepads;
  SDL_Sensor* accelerometer = nullptr;
  // Runs from -1 at the window's left edge towards 1 at its right; the initial 0 reads as a flat
  // device.
  float mouseTilt = 0.0f;
};

SdlInputDevices::SdlInputDevices(Input& input)
    : input_(&input), devices_(std::make_unique<Devices>()) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Warning(fmt::format("Gamepads and sensors are not available: {}", SDL_GetError()));
    // The object stays usable: key and mouse events do not depend on these subsystems, and the
    // accelerometer left null lets BeforeFrame emulate one.
    return;
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      // Only the first accelerometer found is tried. If it cannot be opened the pointer stays null
      // and emulation applies.
      devices_->accelerometer = SDL_SensorOpen(i);
      break;
    }
  }
}

SdlInputDevices::~SdlInputDevices() {
  for (auto& [id, pad] : devices_->gamepads) SDL_GameControllerClose(pad.controller);
  if (devices_->accelerometer != nullptr) SDL_SensorClose(devices_->accelerometer);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInputDevices::FeedInto(Input& input) { input_ = &input; }

void SdlInputDevices::HandleEvent(const SDL_Event& event) {
  auto& pads = devices_->gamepads;
  // Buttons are joined with OR, and the stick furthest from centre wins: 0.3 and -0.8 give -0.8.
  // With no pads left this sets no buttons and a centred stick.
  const auto mergePads = [&] {
    GamepadButtons held;
    float stick = 0.0f;
    for (const auto& [id, pad] : pads) {
      held |= pad.held;
      if (std::abs(pad.leftX) > std::abs(stick)) stick = pad.leftX;
    }
    input_->SetGamepadButtons(held);
    input_->SetStickX(stick);
  };

  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat sends more key-down events for a key that is already held, so they carry no
      // change.
      if (event.key.repeat != 0) break;
      if (const auto key = KeyOf(event.key.keysym.scancode)) input_->SetKey(*key, event.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never report their release.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        for (int k = 0; k < kKeyCount; ++k) input_->SetKey(static_cast<Key>(k), false);
      }
      break;
    case SDL_MOUSEMOTION:
      if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID)) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // At x = 600 in a window 800 wide this is 2 * 600 / 800 - 1 = 0.5. The width check avoids
        // a division by zero.
        if (width > 0) devices_->mouseTilt = 2.0f * static_cast<float>(event.motion.x) / width - 1.0f;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index, whereas the removal, button and axis events carry
      // the instance id. The id is therefore looked up from the opened controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // SDL counts opens of the same controller, so closing here gives back only the extra
        // reference and the stored handle stays valid.
        if (pads.contains(id)) {
          SDL_GameControllerClose(controller);
        } else {
          pads[id].controller = controller;
          Log::Info(fmt::format("Gamepad connected: {}", SDL_GameControllerName(controller)));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto found = pads.find(event.cdevice.which); found != pads.end()) {
        SDL_GameControllerClose(found->second.controller);
        pads.erase(found);
        Log::Info("Gamepad disconnected");
        // Merging after the erase releases whatever the pad held when it was unplugged.
        mergePads();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Pads that were never opened are ignored. `held` is indexed by SDL's own button number, so
      // numbers past its range must be kept out.
      if (const auto found = pads.find(event.cbutton.which);
          found != pads.end() && event.cbutton.button < kGamepadButtonCount) {
        found->second.held.set(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        mergePads();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto found = pads.find(event.caxis.which);
          found != pads.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        found->second.leftX = std::clamp(event.caxis.value / kStickRange, -1.0f, 1.0f);
        mergePads();
      }
      break;
    case SDL_SENSORUPDATE:
      // Sensors report the reaction to gravity in m/s²; the game reads gravity in g.
      if (devices_->accelerometer != nullptr &&
          event.sensor.which == SDL_SensorGetInstanceID(devices_->accelerometer)) {
        const float* data = event.sensor.data;
        // Lying flat and at rest, the sensor reports about (0, 0, 9.81), which becomes (0, 0, -1),
        // the same as Tilted(0).
        input_->SetAcceleration(Vector3(data[0], data[1], data[2]) / -SDL_STANDARD_GRAVITY);
      }
      break;
    default:
      break;
  }
}

void SdlInputDevices::BeforeFrame() {
  // A real sensor sets the reading through its events, and emulation would overwrite it.
  if (devices_->accelerometer != nullptr) return;
  // The setting comes from the input being fed, so after FeedInto the new input's choice applies.
  switch (input_->settings().accelerometerEmulation) {
    case AccelerometerEmulation::Off:
      break;
    case AccelerometerEmulation::Mouse:
      input_->SetAcceleration(Tilted(devices_->mouseTilt));
      break;
    case AccelerometerEmulation::Keys:
      input_->SetAcceleration(Tilted(input_->GetAxis(Input::kHorizontal)));
      break;
  }
}

}  // namespace velkor::platform
