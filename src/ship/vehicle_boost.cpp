// The ship's boost, barrel roll, speed steps, input copy, screen flash, own score
// points and the reset for a run.
#include "ship/vehicle.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "ship/flight_math.h"
#include "ship/ship_sound.h"

namespace velkor {
namespace {

// Seconds after RestartState at which the start camera hands over.
constexpr float kNormalCameraDelay = 2.0f;
// Points of a barrel roll and of each slide-score tick.
constexpr int kRollPoints = 1;
constexpr int kSlidePoints = 1;

}  // namespace

void Vehicle::UpdateInput() {
  const ShipControls controls = gameController ? gameController->Controls() : ShipControls{};
  if (gameController) {
    horizontalInput = controls.horizontalInput;
    driftInput = controls.driftInput;
  }
  // A request that arrives during a boost waits and starts the next one.
  if (boostInput && !isBoosting) {
    boostInput = false;
    isBoosting = true;
    Invoke("ReturnBoost", boostMaxTime);
  }
  if (controls.rollInput) StartRoll();
  BoostScreenFlash();
}

void Vehicle::OnBoost() { boostInput = true; }

void Vehicle::ReturnBoost() { isBoosting = false; }

// The flash shows only while a request waits for a running boost to end.
void Vehicle::BoostScreenFlash() {
  if (!flashImage) return;
  if (boostInput) {
    flashImage->color = flashColor;
  } else {
    flashImage->color = flight::FadeToClear(flashImage->color, flashDuration * platform::Time::DeltaTime());
  }
}

void Vehicle::Boost() {
  const float t = platform::Time::DeltaTime() * boostDamp;
  if (isBoosting) {
    boostUpForce = boostMaxUpForce;
    boostRotationDrag = platform::Lerp(boostRotationDrag, flight::kBoostFloor, t);
    CurrentBoost = platform::Lerp(CurrentBoost, BoostForce, t);
    if (gameController) gameController->PlayBoostCameraEffect(true);
  } else {
    if (gameController) gameController->PlayBoostCameraEffect(false);
    boostUpForce = 0.0f;
    boostRotationDrag = flight::EaseOffBoost(boostRotationDrag, t);
    CurrentBoost = flight::EaseOffBoost(CurrentBoost, t);
  }
}

void Vehicle::StartRoll() {
  if (rolling) return;
  if (gameController) gameController->Score(kRollPoints);
  rolling = true;
  if (shipSound) shipSound->PlayBarrelRollSFX();
}

// The counter `rotation` is not reset when a roll ends, so a roll's first step
// usually turns nothing and restarts the counter at the level hull.
void Vehicle::RollShip() {
  if (!rolling) return;
  const float dt = platform::Time::DeltaTime();
  timer += dt;
  rotateAmount = flight::RollSpeedFactor(rotation, initialJumpSpeed, rotateAcceleration, rotateDeceleration);
  platform::Transform* hull = rollObject ? &rollObject->transform() : nullptr;
  if (hull != nullptr) {
    const float roll = hull->localEulerAngles().z;
    if (roll < minAllowance || roll > 360.0f - minAllowance) rotation = 0.0f;
  }
  curRotate = rotateAmount * rotateSpeed * dt;
  rotation += curRotate;
  if (hull != nullptr) hull->Rotate(platform::Vectors::Forward, curRotate);
  if (timer >= maxRollTime) {
    timer = 0.0f;
    rotateAmount = 0.0f;
    curRotate = 0.0f;
    if (hull != nullptr) hull->SetLocalEulerAngles(platform::Vectors::Zero);
    rolling = false;
  }
}

// The step up is capped at maxSpeed, the step down is not, while both turn rates
// always change by the full amounts.
void Vehicle::IncreaseSpeed() {
  ForwardForce = flight::RaisedForwardForce(ForwardForce, maxSpeed);
  NormalYawForce += flight::kNormalYawStep;
  SlideYawForce += flight::kSlideYawStep;
  if (gameController) gameController->SpeedIncreased();
}

void Vehicle::DecreaseSpped() {
  ForwardForce -= flight::kForwardStep;
  NormalYawForce -= flight::kNormalYawStep;
  SlideYawForce -= flight::kSlideYawStep;
  if (gameController) gameController->SpeedDecreased();
}

void Vehicle::SetStartingSpeeds(float forward, float turn, float drift) {
  ForwardForce = forward;
  NormalYawForce = turn;
  SlideYawForce = drift;
}

// Boost, roll and slide state carry over.
void Vehicle::RestartState() {
  CancelInvoke("ExplodeAfterFall");
  hoverRotObject->SetActive(true);
  playerDead = false;
  playerWin = false;
  currentForwardForce = 0.0f;
  CurrentNormalYawForce = 0.0f;
  CurrentSlideYawForce = 0.0f;
  if (gameController) maxSpeed = gameController->ShipMaxSpeed();
  Invoke("ResetToNormalCamera", kNormalCameraDelay);
  currentFall = 0.0f;
  LoadSkin();
}

void Vehicle::SlideScore() {
  if (gameController) gameController->Score(kSlidePoints);
}

void Vehicle::Score(int score) {
  if (gameController) gameController->Score(score);
}

}  // namespace velkor
