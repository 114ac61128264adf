// The ship's flight model: the physics step, hover, slope, bank, drift, bobbing and
// the death fall.
#include "ship/vehicle.h"

#include <cmath>
#include <optional>

#include "audio/sfx_manager.h"
#include "core/game_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "ship/camera_controller.h"
#include "ship/flight_math.h"
#include "ship/ship_sound.h"

namespace velkor {
namespace {

using platform::Quaternion;
using platform::Vector3;
using platform::Vectors::Up;

// Boost particles: emission cap and how fast it moves; the afterburner's, and the
// forward speed above which it plays.
constexpr int kBoostParticles = 100;
constexpr float kBoostParticleRate = 100.0f;
constexpr int kAfterburnerParticles = 80;
constexpr float kAfterburnerRate = 35.0f;
constexpr float kAfterburnerMinSpeed = 5.0f;
// Afterburner start speed while drifting and otherwise, and how fast it moves.
constexpr float kAfterburnerDriftSpeed = 10.0f;
constexpr float kAfterburnerSpeed = 20.0f;
constexpr float kAfterburnerSpeedRate = 35.0f;

// Landing: the window after a fall in which no camera change is asked for, and the
// fall offset above which a landing thumps and shows the touch-down camera.
constexpr float kLandingWindow = 0.1f;
constexpr float kHardLandingFall = 2.0f;
// Airborne nose-down pitch: target rate, smoothing and limit.
constexpr float kPitchRate = 100.0f;
constexpr float kPitchSmoothing = 0.2f;
constexpr float kMaxPitch = 40.0f;
// Roll levelling smoothing time.
constexpr float kRollLevelSmoothing = 0.5f;

// The travel-direction marker sits this high above the ship.
constexpr Vector3 kMarkerOffset{0.0f, 5.0f, 0.0f};
// Drift brake return rate, flap rates and the flaps' drift angle.
constexpr float kBrakeReleaseRate = 50.0f;
constexpr float kBrakeRate = 10.0f;
constexpr float kFlapReleaseRate = 300.0f;
constexpr float kFlapRate = 100.0f;
constexpr float kFlapDriftAngle = -50.0f;
// Slide angle above which the slide scores, and above which drifting smokes.
constexpr float kSlideScoreAngle = 50.0f;
constexpr float kSmokeAngle = 7.0f;
constexpr float kSlideScorePeriod = 0.5f;

}  // namespace

void Vehicle::Validate(const platform::FieldCheck& check) const {
  if (whatIsGround.empty()) check.Fail("whatIsGround", "expected at least one layer of road");
}

void Vehicle::Awake() {
  shipSound = GetComponent<ShipSound>();
  soundManager = SFXManager::Instance();
}

void Vehicle::Start() {
  movementDisabled = true;
  if (gameController) flashImage = gameController->GetBoostFlashImage();
  PlaySmoke(false);
  PlayTrails(false);
}

void Vehicle::Update() {
  if (!movementDisabled) UpdateInput();
}

void Vehicle::OnDisable() { CancelInvoke("ResetToNormalCamera"); }

void Vehicle::SetController(platform::InterfaceRef<RunEvents> controller) { gameController = controller; }

void Vehicle::FixedUpdate() {
  FlightStep();
  if (gameController) gameController->ShipStepped();
}

void Vehicle::FlightStep() {
  const float dt = platform::Time::DeltaTime();
  platform::Transform& ship = transform();

  // After the finish the ship coasts to a stop, then stands still.
  if (playerWin) {
    if (currentForwardForce > 0.0f) {
      currentForwardForce -= 1.0f;
    } else {
      return;
    }
  }

  PlayParticles(boostPS.Get(), isBoosting, kBoostParticles, kBoostParticleRate);
  if (currentForwardForce > kAfterburnerMinSpeed) {
    PlayParticles(afterBurnerPS.Get(), true, kAfterburnerParticles, kAfterburnerRate);
  }
  ChangeParticleStartSpeed(afterBurnerPS.Get(), driftInput ? kAfterburnerDriftSpeed : kAfterburnerSpeed,
                           kAfterburnerSpeedRate);
  if (currentForwardForce <= 0.0f) FloatObject();
  if (scoreResetTimer >= 0.0f) scoreResetTimer -= dt;
  // A dead ship falls on until it explodes (hiding its visual part) or reaches the floor.
  if (playerDead && hoverRotObject->activeSelf() && ship.position().y > flight::kDeathFallFloor) {
    if (flashImage) flashImage->color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
    DeathFall();
  }
  if (movementDisabled) return;

  if (!disableHover) Hover();

  const float forceStep = forwardForceDamping * dt;
  if (currentForwardForce != ForwardForce && !playerWin) {
    currentForwardForce = platform::MoveTowards(currentForwardForce, ForwardForce, forceStep);
  }
  CurrentNormalYawForce = platform::MoveTowards(CurrentNormalYawForce, NormalYawForce, forceStep);
  CurrentSlideYawForce = platform::MoveTowards(CurrentSlideYawForce, SlideYawForce, forceStep);

  if (ship.position().y <= flight::kDeathHeight) {
    if (!disableDying && !playerDead) {
      playerDead = true;
      if (shipSound && shipSound->engineHumAudio) shipSound->engineHumAudio->Stop();
      if (gameController) gameController->OnLevelDeath();
      horizontalInput = 0.0f;
      Invoke("ExplodeAfterFall", flight::kFallExplosionDelay);
    }
    if (cameraController) cameraController->StopFollowingTarget();
  }

  // YawForce is the rate the previous step's CalculateSlide chose.
  const float superTurn = gameController ? gameController->Controls().superTurnInput : 0.0f;
  ship.Rotate(Up, (horizontalInput + superTurn) * (YawForce - boostRotationDrag) * dt);
  const Vector3 local = ship.localEulerAngles();
  ship.SetLocalEulerAngles({currXFall, local.y, local.z});

  CalculateSlide();
  ship.SetPosition(ship.position() + TEST_Direction->transform().forward() * ShipSpeed() * dt);

  Boost();
  BodyRotations();
  RollShip();

  const Vector3 world = ship.eulerAngles();
  if (world.z != 0.0f) {
    ship.SetEulerAngles({world.x, world.y,
                         platform::SmoothDampAngle(world.z, 0.0f, zLevelVel, kRollLevelSmoothing, dt)});
  }
}

void Vehicle::Hover() {
  const float dt = platform::Time::DeltaTime();
  platform::Transform& ship = transform();
  const platform::Transform& rayPoint = hoverRayPoint->transform();
  const std::optional<platform::RaycastHit> hit =
      platform::Physics::Raycast(rayPoint.position(), -rayPoint.up(), hoverAltitude, whatIsGround.value);
  isOnGround = hit.has_value();

  if (isOnGround) {
    currXFall = 0.0f;
    if (resetTime > 0.0f) {
      if (currentFallHeight > kHardLandingFall) {
        if (shipSound) shipSound->PlayTouchDownSFX();
        ChangeCamera(Cameras::TouchDown);
      }
      currentFallHeight = 0.0f;
      resetTime -= dt;
    } else if (!isBoosting) {
      ChangeCamera(Cameras::Chase);
    }
    currentFall = 0.0f;
    ship.SetPosition(ship.position() + ship.up() * (flight::kHoverHeight - hit->distance));
    if (gameController) gameController->CanRoll(false);
  } else {
    if (gameController) gameController->CanRoll(true);
    const float pitch = currXFall;
    currXFall = platform::Clamp(
        platform::SmoothDampAngle(pitch, pitch + kPitchRate * dt, pitchVel, kPitchSmoothing, dt),
        -kMaxPitch, kMaxPitch);
    if (!isBoosting) ChangeCamera(Cameras::Chase);
    currentFallHeight = std::abs(currentFall);
    resetTime = kLandingWindow;
    currentFall = platform::MoveTowards(currentFall, maxFallSpeed, speedToMaxFall * dt);
    ship.SetPosition(ship.position() + Up * flight::FallStep(currentFall + boostUpForce, dt));
  }
  HoverRotations();
}

// A cast that misses leaves its point at the origin and the direction is used as it
// is; when both miss (airborne) there is no direction and the visual eases level.
void Vehicle::HoverRotations() {
  const auto groundBelow = [this](const platform::GameObject& point) {
    const platform::Transform& from = point.transform();
    const auto hit = platform::Physics::Raycast(from.position(), -from.up(), hoverAltitude, whatIsGround.value);
    return hit ? hit->point : platform::Vectors::Zero;
  };
  const Vector3 front = groundBelow(*shipFrontPoint);
  const Vector3 back = groundBelow(*shipBackPoint);
  const Vector3 slope = platform::Normalize(front - back);
  const Vector3 right = transform().right();
  const Vector3 up = glm::cross(right, -slope);
  const Vector3 forward = glm::cross(right, up);
  const Quaternion look = platform::LookRotation(forward, Up);
  // The pitch of the slope without the ship's yaw; not normalized before the blend.
  const Quaternion target(look.w, look.x, 0.0f, 0.0f);
  platform::Transform& visual = hoverRotObject->transform();
  visual.SetLocalRotation(platform::Lerp(visual.localRotation(), target, 2.0f * platform::Time::DeltaTime()));
}

void Vehicle::BodyRotations() {
  const float superTurn = gameController ? gameController->Controls().superTurnInput : 0.0f;
  const float dt = platform::Time::DeltaTime();
  currTiltAngle = platform::SmoothDampAngle(currTiltAngle, -tiltAngle * (horizontalInput + superTurn),
                                            tiltAngleVel, bodyTiltSmooth * dt, dt);
  body->transform().SetLocalEulerAngles({0.0f, 0.0f, currTiltAngle});
}

void Vehicle::CalculateSlide() {
  const float dt = platform::Time::DeltaTime();
  platform::Transform& ship = transform();
  platform::Transform& marker = TEST_Direction->transform();
  marker.SetPosition(ship.position() + kMarkerOffset);

  if (!driftInput || isBoosting) {
    if (slideBrake != 0.0f) slideBrake = platform::MoveTowards(slideBrake, 0.0f, kBrakeReleaseRate * dt);
    slideVisualBrakeXRot = platform::MoveTowards(slideVisualBrakeXRot, 0.0f, kFlapReleaseRate * dt);
    YawForce = CurrentNormalYawForce;
    TEST_CurrentDamp = platform::MoveTowards(TEST_CurrentDamp, TEST_NormalDamp, TEST_NormalDampDamping * dt);
    if (shipSound) shipSound->PlayDriftSFX(false);
  } else {
    slideVisualBrakeXRot = platform::MoveTowards(slideVisualBrakeXRot, kFlapDriftAngle, kFlapRate * dt);
    YawForce = CurrentSlideYawForce;
    TEST_CurrentDamp = horizontalInput == 0.0f ? TEST_SlideNoInputDamp : TEST_SlideInputDamp;
    slideBrake = platform::MoveTowards(
        slideBrake, flight::SlideBrakeTarget(slideBrakePercentage, currentForwardForce), kBrakeRate * dt);
    if (shipSound) shipSound->PlayDriftSFX(true);
  }
  slideVisualBrakes->transform().SetLocalRotation(
      platform::AngleAxis(slideVisualBrakeXRot, platform::Vectors::Forward));

  const float slideAngle = platform::Angle(directionRotation, ship.rotation());
  if (slideAngle > kSlideScoreAngle && !invokedSlideScore) {
    InvokeRepeating("SlideScore", 0.0f, kSlideScorePeriod);
    invokedSlideScore = true;
  } else if (slideAngle < kSlideScoreAngle && invokedSlideScore) {
    CancelInvoke("SlideScore");
    invokedSlideScore = false;
  }
  PlaySmoke(slideAngle > kSmokeAngle && driftInput);
  PlayTrails(!isOnGround);

  // At or above the limit the marker, a child of the ship, turns with the ship.
  if (slideAngle < maxSlideAngle) marker.SetRotation(directionRotation);
  directionRotation =
      platform::RotateTowards(directionRotation, ship.rotation(), slideAngle * TEST_CurrentDamp * dt);
}

void Vehicle::FloatObject() {
  platform::Transform& ship = transform();
  const Vector3 at = ship.position();
  ship.SetPosition({at.x, at.y + flight::IdleBobOffset(platform::Time::FixedTime(), floatSpeed, floatHeight),
                    at.z});
}

void Vehicle::DeathFall() {
  platform::Transform& ship = transform();
  const Vector3 at = ship.position();
  const float dt = platform::Time::DeltaTime();
  ship.SetPosition(platform::MoveTowards(at, at - ship.up() * flight::kMaxVerticalSpeed,
                                         flight::kMaxVerticalSpeed * dt));
}

}  // namespace velkor
