/*
 * Flies a ship from the keyboard, one state per frame: with no ship it makes one and returns, a
 * ship found held back is released, and input is then copied into it. movementDisabled carries
 * that state between frames.
 */
#include "ship/keyboard_pilot.h"

#include "core/game_names.h"
#include "maps/track.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "ship/camera_controller.h"
#include "ship/vehicle.h"

namespace velkor {

void KeyboardPilot::Update() {
  if (!shipPrefab || !track || !cameraRig) return;
  const platform::Input& input = platform::Input::Current();
  if (!ship || input.GetKeyDown(platform::Key::R)) {
    CreateShipAtStart();
    return;
  }
  Vehicle& flyer = *ship;
  // Death is tested first because a dead ship is also held back; otherwise the next frame would
  // release it.
  if (flyer.playerDead) {
    flyer.movementDisabled = true;
  } else if (flyer.movementDisabled) {
    Release(flyer);
  }
  flyer.horizontalInput = input.GetAxis(platform::Input::kHorizontal);
  flyer.driftInput = input.GetKey(platform::Key::W);
  if (input.GetKeyDown(platform::Key::Space) && !flyer.isOnGround) flyer.StartRoll();
  if (input.GetKeyDown(platform::Key::B)) flyer.OnBoost();
}

void KeyboardPilot::CreateShipAtStart() {
  if (ship) platform::Destroy(ship->gameObject());
  const platform::Ref<platform::GameObject> start = track->GetTrackStartingPosition();
  // Without a starting position from the track, the ship appears at the pilot's own pose.
  const platform::Transform* at = start ? &start->transform() : &transform();
  ship = platform::Instantiate(*shipPrefab, nullptr, at->position(), at->rotation()).GetComponent<Vehicle>();
}

void KeyboardPilot::Release(Vehicle& flyer) {
  flyer.RestartState();
  flyer.SetStartingSpeeds(track->shipStartingForwardForce, track->shipStartingNormalYawForce,
                          track->shipStartingSlideYawForce);
  flyer.cameraController = cameraRig.Get();
  cameraRig->SetCameraTargets(&flyer.transform(), &flyer.transform());
  cameraRig->ChangeCamera(Cameras::Chase);
  // Cleared last, once forces and cameras are set; while it stays false, Update does not release
  // the ship again.
  flyer.movementDisabled = false;
}

}  // namespace velkor
