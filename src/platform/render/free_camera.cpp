/*
 * Flies an object by keyboard and mouse, keeping pitch and yaw between frames: they are read from
 * the object once, then overwrite its rotation on every call.
 */
#include "platform/render/free_camera.h"

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"

namespace velkor::platform {

void FreeFlight::Fly(Transform& self, float seconds, float speed, float turnDegreesPerPixel) {
  if (!anglesRead_) {
    const Vector3 angles = self.eulerAngles();
    // Signed, so that a pitch read as 350° counts as −10° and the clamp below doesn't throw it to
    // 89°.
    pitch_ = DeltaAngle(0.0f, angles.x);
    yaw_ = angles.y;
    anglesRead_ = true;
  }
  int dx = 0;
  int dy = 0;
  // Called with the button up too: SDL reports motion since the last call, which would otherwise
  // pile up and jerk the view when a drag starts.
  if ((SDL_GetRelativeMouseState(&dx, &dy) & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0) {
    yaw_ += static_cast<float>(dx) * turnDegreesPerPixel;
    pitch_ = Clamp(pitch_ + static_cast<float>(dy) * turnDegreesPerPixel, -89.0f, 89.0f);
  }
  self.SetRotation(Euler({pitch_, yaw_, 0.0f}));

  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  const auto axis = [keys](SDL_Scancode positive, SDL_Scancode negative) {
    return static_cast<float>(keys[positive]) - static_cast<float>(keys[negative]);
  };
  const Vector3 move = self.forward() * axis(SDL_SCANCODE_W, SDL_SCANCODE_S) +
                       self.right() * axis(SDL_SCANCODE_D, SDL_SCANCODE_A) +
                       Vectors::Up * axis(SDL_SCANCODE_E, SDL_SCANCODE_Q);
  const float fast = keys[SDL_SCANCODE_LSHIFT] != 0 ? 4.0f : 1.0f;
  self.SetPosition(self.position() + move * (speed * fast * seconds));
}

void FreeCamera::Update() { flight_.Fly(transform(), Time::UnscaledDeltaTime(), speed, turnDegreesPerPixel); }

}  // namespace velkor::platform
