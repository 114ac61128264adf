// The ship's particles, trails, hull and camera requests.
#include "ship/vehicle.h"

#include "platform/core/log.h"
#include "ship/camera_controller.h"

namespace velkor {
namespace {

// Never requested by the ship.
constexpr int kRefusedCamera = 1;

}  // namespace

void Vehicle::PlayParticles(platform::ParticleSystem* /*ps*/, bool /*play*/, int /*maxParticles*/,
                            float /*changeSpeed*/) {}

void Vehicle::ChangeParticleStartSpeed(platform::ParticleSystem* /*ps*/, float /*NewSpeed*/,
                                       float /*changeSpeed*/) {}

void Vehicle::PlaySmoke(bool /*play*/) {}

void Vehicle::PlayTrails(bool /*play*/) {}

void Vehicle::LoadSkin() {}

void Vehicle::ChangeCamera(int id) {
  if (id == kRefusedCamera || movementDisabled || onStartingCamera) return;
  if (cameraController) cameraController->ChangeCamera(id);
}

void Vehicle::ResetToNormalCamera() {
  onStartingCamera = false;
  platform::Log::Info("<color=red> reset normal camera</color>");
}

}  // namespace velkor
