// The ship's particles, trails, hull, speed percentage and camera requests.
#include "ship/vehicle.h"

#include <algorithm>

#include "core/game_names.h"
#include "maps/object_pool_extensions.h"
#include "maps/prefab_cache.h"
#include "persistence/save_data.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "ship/camera_controller.h"

namespace velkor {
// The cap moves a little each step and is rounded half to even, so emission fades
// in and out instead of switching.
void Vehicle::PlayParticles(platform::ParticleSystem* ps, bool play, int maxParticles, float changeSpeed) {
  if (ps == nullptr) return;
  const float step = changeSpeed * platform::Time::DeltaTime();
  const float cap = static_cast<float>(ps->maxParticles);
  if (play) {
    if (!ps->isPlaying()) ps->Play();
    if (ps->maxParticles != maxParticles) {
      ps->SetMaxParticles(platform::RoundToInt(platform::MoveTowards(cap, static_cast<float>(maxParticles), step)));
    }
  } else if (ps->maxParticles <= 0) {
    ps->Stop();
  } else {
    ps->SetMaxParticles(platform::RoundToInt(platform::MoveTowards(cap, 0.0f, step)));
  }
}

void Vehicle::ChangeParticleStartSpeed(platform::ParticleSystem* ps, float NewSpeed, float changeSpeed) {
  if (ps == nullptr || ps->startSpeed == NewSpeed) return;
  ps->startSpeed = platform::MoveTowards(ps->startSpeed, NewSpeed, changeSpeed * platform::Time::DeltaTime());
}

void Vehicle::PlaySmoke(bool play) {
  for (const auto& smoke : smokeParticles) {
    platform::ParticleSystem* ps = smoke ? smoke->GetComponent<platform::ParticleSystem>() : nullptr;
    if (ps == nullptr) continue;
    if (play && !ps->isPlaying()) {
      ps->Play();
    } else if (!play && ps->isPlaying()) {
      ps->Stop();
    }
  }
}

void Vehicle::PlayTrails(bool play) {
  for (const auto& trail : trails) {
    if (trail) trail->emitting = play;
  }
}

// The selected hull replaces the one under TranModel. Without a template list (no
// run) the ship keeps its hull; a selection outside the list has been
// reported by the list and keeps it too, so the ship never flies without one.
void Vehicle::LoadSkin() {
  const PrefabCache* prefabs = gameController ? gameController->Prefabs() : nullptr;
  if (prefabs == nullptr) return;
  const platform::TemplateRef& skin = prefabs->GetSkin(SaveData::ShipSellected());
  if (skin == nullptr) return;
  platform::GameObject& holder = *TranModel;
  if (holder.childCount() > 0) {
    platform::GameObject& old = holder.GetChild(0);
    ObjectPoolExtensions::Recycle(&old);
    // A hull no pool handed out is destroyed at the end of the frame; it leaves the
    // holder now, so a second load in the same frame finds the new hull first.
    if (old.parent() == &holder) old.SetParent(nullptr, false);
  }
  platform::GameObject* hull = ObjectPoolExtensions::Spawn(skin, &holder, platform::Vectors::Zero);
  if (hull == nullptr) return;
  hull->transform().SetLocalScale(platform::Vectors::One);
  rollObject = hull;
}

// Above maxSpeed the percentage stays 100; a ship that runs backwards (the drift
// brake at a standstill) or has no maxSpeed yet counts as 0.
float Vehicle::GetSpeedPercentage() const {
  if (maxSpeed <= 0.0f) return 0.0f;
  return std::max(std::min(ShipSpeed(), maxSpeed), 0.0f) / maxSpeed * 100.0f;
}

void Vehicle::SetCameraController(CameraController* controller) { cameraController = controller; }

void Vehicle::ChangeCamera(int id) {
  if (id == Cameras::Refused || movementDisabled || onStartingCamera) return;
  if (cameraController) cameraController->ChangeCamera(id);
}

void Vehicle::ResetToNormalCamera() {
  onStartingCamera = false;
  platform::Log::Info("<color=red> reset normal camera</color>");
}

}  // namespace velkor
