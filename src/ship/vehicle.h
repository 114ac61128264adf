#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/interface_ref.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "ship/run_events.h"

namespace velkor {

namespace platform {
class FieldCheck;
class GameObject;
class Image;
class ParticleSystem;
class TrailRenderer;
}  // namespace platform

class CameraController;
class SFXManager;
class ShipSound;

// The player's ship: a kinematic mover that writes its own pose every physics step.
// It hovers 9 units above the road (or falls), follows the slope, turns with the
// steering, lets its direction of travel lag behind its heading (the drift), boosts,
// barrel-rolls and dies below height −20. Input and score go through the run it is
// handed (RunEvents); without one (tests, the flight scene) those calls are skipped.
//
// The step lives in vehicle_flight.cpp, boost, roll, speed steps and input in
// vehicle_boost.cpp, contacts, death and completion in vehicle_contacts.cpp,
// particles, trails, hull and cameras in vehicle_effects.cpp.
class Vehicle final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::Vehicle";
  // The template that lacks one of the parts the flight model needs does not load.
  static constexpr bool RequiredAtLoad = true;

  // --- Tuning (authored in the ship template) ---
  bool disableHover = false;
  bool disableDying = false;
  // Largest change per second of the current forward and turn forces.
  float forwardForceDamping = 10.0f;
  float ForwardForce = 100.0f;
  float NormalYawForce = 40.0f;
  float SlideYawForce = 70.0f;
  // From this slide angle on the travel-direction marker is no longer re-aimed.
  float maxSlideAngle = 70.0f;
  // Catch-up rates of the direction of travel: drifting with and without steering,
  // normal flight, and how fast the rate in use returns to the normal one.
  float TEST_SlideInputDamp = 2.0f;
  float TEST_SlideNoInputDamp = 0.5f;
  float TEST_NormalDamp = 10.0f;
  float TEST_NormalDampDamping = 2.0f;
  int slideBrakePercentage = 20;
  // Body bank at full steering, degrees, and its smoothing (× the step length).
  float tiltAngle = 35.0f;
  float bodyTiltSmooth = 0.3f;
  float BoostForce = 50.0f;
  float boostMaxTime = 1.5f;
  float boostDamp = 1.0f;
  // Subtracted from the turn rate; authored start, then boost state.
  float boostRotationDrag = 50.0f;
  float boostMaxUpForce = 0.2f;
  platform::Color flashColor{0.0f, 0.0f, 0.0f, 0.0f};
  float flashDuration = 2.0f;
  // Layers that count as road for every hover ray cast.
  platform::LayerMask whatIsGround;
  float maxFallSpeed = -20.0f;
  // Length of every hover ray cast.
  float hoverAltitude = 10.0f;
  float speedToMaxFall = 5.0f;
  // Barrel roll.
  float initialJumpSpeed = 0.2f;
  float rotateAcceleration = 3.0f;
  float rotateDeceleration = 2.0f;
  float rotateSpeed = 800.0f;
  float minAllowance = 1.0f;
  float maxRollTime = 0.85f;
  // Idle bobbing: frequency factor and height offset per step.
  float floatSpeed = 1.0f;
  float floatHeight = 2.0f;

  // --- Run state ---
  // No steering, hover or forward motion and no input while set.
  bool movementDisabled = false;
  float currentForwardForce = 0.0f;
  // Turn rate in use, chosen by CalculateSlide for the next step.
  float YawForce = 0.0f;
  float CurrentNormalYawForce = 0.0f;
  float CurrentSlideYawForce = 0.0f;
  // Steering −1 (left) … 1 (right) and drift, copied from the controller each frame.
  float horizontalInput = 0.0f;
  bool driftInput = false;
  // A boost request not yet taken up.
  bool boostInput = false;
  bool playerDead = false;
  bool playerWin = false;
  // Cap of the forward speed and of the speed percentage.
  float maxSpeed = 0.0f;
  // The start camera is in charge: the ship asks for no camera change.
  bool onStartingCamera = true;
  float zLevelVel = 0.0f;
  // Catch-up rate of the direction of travel in use.
  float TEST_CurrentDamp = 0.0f;
  // Direction of travel; lags behind the ship's rotation. Starts as all zeros.
  platform::Quaternion directionRotation{0.0f, 0.0f, 0.0f, 0.0f};
  // Speed added by the drift brake (zero or negative).
  float slideBrake = 0.0f;
  float slideVisualBrakeXRot = 0.0f;
  bool invokedSlideScore = false;
  float currTiltAngle = 0.0f;
  float tiltAngleVel = 0.0f;
  float CurrentBoost = 0.0f;
  bool isBoosting = false;
  float boostUpForce = 0.0f;
  bool isOnGround = false;
  // Vertical offset applied per step while airborne; negative is down.
  float currentFall = 0.0f;
  // Landing window: 0.1 every airborne step, counted down on the ground.
  float resetTime = 0.0f;
  float currentFallHeight = 0.0f;
  // Nose-down pitch while airborne, −40 … 40 degrees.
  float currXFall = 0.0f;
  float pitchVel = 0.0f;
  float rotateAmount = 0.0f;
  float curRotate = 0.0f;
  float timer = 0.0f;
  // Barrel roll angle counter.
  float rotation = 360.0f;
  bool rolling = false;
  // Checkpoint cool-down, seconds.
  float scoreResetTimer = 0.0f;
  // The death explosion, made on the ship's first death by an obstacle or a fall.
  platform::Ref<platform::ParticleSystem> parDie;

  // --- Parts of the ship (authored in the template) ---
  platform::Ref<platform::GameObject> hoverRayPoint;
  platform::Ref<platform::GameObject> shipFrontPoint;
  platform::Ref<platform::GameObject> shipBackPoint;
  // Visual child pitched to the road slope.
  platform::Ref<platform::GameObject> hoverRotObject;
  // Visual child banked with the steering.
  platform::Ref<platform::GameObject> body;
  // Holder of the hull model.
  platform::Ref<platform::GameObject> TranModel;
  platform::Ref<platform::GameObject> slideVisualBrakes;
  // The travel-direction marker: the ship moves along its forward axis.
  platform::Ref<platform::GameObject> TEST_Direction;
  std::vector<platform::Ref<platform::TrailRenderer>> trails;
  platform::Ref<platform::ParticleSystem> afterBurnerPS;
  platform::Ref<platform::ParticleSystem> boostPS;
  // Objects that each carry a particle system.
  std::vector<platform::Ref<platform::GameObject>> smokeParticles;
  // Clips of the contacts, by recipe name.
  std::string coinsClip;
  std::string obsDeadClip;
  std::string itemSpeedClip;
  std::string obsChangDirClip;
  // The hull the barrel roll turns; the template names its built-in hull, and each
  // hull load replaces it.
  platform::Ref<platform::GameObject> rollObject;

  // --- Set in code ---
  // The run, handed by the controller that made the ship.
  platform::InterfaceRef<RunEvents> gameController;
  platform::Ref<CameraController> cameraController;
  platform::Ref<ShipSound> shipSound;
  platform::Ref<SFXManager> soundManager;
  platform::Ref<platform::Image> flashImage;

  template <class V>
  void Fields(V& v) {
    v("disableHover", disableHover);
    v("disableDying", disableDying);
    v("forwardForceDamping", forwardForceDamping);
    v("ForwardForce", ForwardForce);
    v("NormalYawForce", NormalYawForce);
    v("SlideYawForce", SlideYawForce);
    v("maxSlideAngle", maxSlideAngle);
    v("TEST_SlideInputDamp", TEST_SlideInputDamp);
    v("TEST_SlideNoInputDamp", TEST_SlideNoInputDamp);
    v("TEST_NormalDamp", TEST_NormalDamp);
    v("TEST_NormalDampDamping", TEST_NormalDampDamping);
    v("slideBrakePercentage", slideBrakePercentage);
    v("tiltAngle", tiltAngle);
    v("bodyTiltSmooth", bodyTiltSmooth);
    v("BoostForce", BoostForce);
    v("boostMaxTime", boostMaxTime);
    v("boostDamp", boostDamp);
    v("boostRotationDrag", boostRotationDrag);
    v("boostMaxUpForce", boostMaxUpForce);
    v("flashColor", flashColor);
    v("flashDuration", flashDuration);
    v("whatIsGround", whatIsGround);
    v("maxFallSpeed", maxFallSpeed);
    v("hoverAltitude", hoverAltitude);
    v("speedToMaxFall", speedToMaxFall);
    v("initialJumpSpeed", initialJumpSpeed);
    v("rotateAcceleration", rotateAcceleration);
    v("rotateDeceleration", rotateDeceleration);
    v("rotateSpeed", rotateSpeed);
    v("minAllowance", minAllowance);
    v("maxRollTime", maxRollTime);
    v("floatSpeed", floatSpeed);
    v("floatHeight", floatHeight);

    v("movementDisabled", movementDisabled);
    v("currentForwardForce", currentForwardForce);
    v("YawForce", YawForce);
    v("CurrentNormalYawForce", CurrentNormalYawForce);
    v("CurrentSlideYawForce", CurrentSlideYawForce);
    v("horizontalInput", horizontalInput);
    v("driftInput", driftInput);
    v("boostInput", boostInput);
    v("playerDead", playerDead);
    v("playerWin", playerWin);
    v("maxSpeed", maxSpeed);
    v("onStartingCamera", onStartingCamera);
    v("zLevelVel", zLevelVel);
    v("TEST_CurrentDamp", TEST_CurrentDamp);
    v("slideBrake", slideBrake);
    v("slideVisualBrakeXRot", slideVisualBrakeXRot);
    v("invokedSlideScore", invokedSlideScore);
    v("currTiltAngle", currTiltAngle);
    v("tiltAngleVel", tiltAngleVel);
    v("CurrentBoost", CurrentBoost);
    v("isBoosting", isBoosting);
    v("boostUpForce", boostUpForce);
    v("isOnGround", isOnGround);
    v("currentFall", currentFall);
    v("resetTime", resetTime);
    v("currentFallHeight", currentFallHeight);
    v("currXFall", currXFall);
    v("pitchVel", pitchVel);
    v("rotateAmount", rotateAmount);
    v("curRotate", curRotate);
    v("timer", timer);
    v("rotation", rotation);
    v("rolling", rolling);
    v("scoreResetTimer", scoreResetTimer);

    v("hoverRayPoint", hoverRayPoint, platform::Required);
    v("shipFrontPoint", shipFrontPoint, platform::Required);
    v("shipBackPoint", shipBackPoint, platform::Required);
    v("hoverRotObject", hoverRotObject, platform::Required);
    v("body", body, platform::Required);
    v("TranModel", TranModel, platform::Required);
    v("slideVisualBrakes", slideVisualBrakes, platform::Required);
    v("TEST_Direction", TEST_Direction, platform::Required);
    v("trails", trails);
    v("afterBurnerPS", afterBurnerPS);
    v("boostPS", boostPS);
    v("smokeParticles", smokeParticles);
    v("coinsClip", coinsClip);
    v("obsDeadClip", obsDeadClip);
    v("itemSpeedClip", itemSpeedClip);
    v("obsChangDirClip", obsChangDirClip);
    v("rollObject", rollObject);
  }

  // Operations run as delayed and repeating calls, by name.
  template <class M>
  void Methods(M& m) {
    m("ReturnBoost", &Vehicle::ReturnBoost);
    m("DecreaseSpped", &Vehicle::DecreaseSpped);
    m("SlideScore", &Vehicle::SlideScore);
    m("ResetToNormalCamera", &Vehicle::ResetToNormalCamera);
    m("Complete", &Vehicle::Complete);
    m("ExplodeAfterFall", &Vehicle::ExplodeAfterFall);
  }

  // A template whose whatIsGround names no layer does not load.
  void Validate(const platform::FieldCheck& check) const;
  // Creation: the ship's sound and the sound-effect manager.
  void Awake() override;
  // First activation: movement off, the boost flash image, smoke and trails off.
  void Start() override;
  // Every frame while movement is enabled: UpdateInput.
  void Update() override;
  // The physics step, then the run hears the ship has stepped.
  void FixedUpdate() override;
  // Cancels the pending return to the normal camera.
  void OnDisable() override;

  // The road's contents: checkpoints, the finish, cubes, coins, direction changers
  // and speed-ups (vehicle_contacts.cpp).
  void OnTriggerEnter(platform::Collider& other) override;

  void SetController(platform::InterfaceRef<RunEvents> controller);

  // Ship speed: forward force + boost + drift brake, units per second.
  float ShipSpeed() const { return currentForwardForce + CurrentBoost + slideBrake; }

  // Boost, roll, speed steps and input (vehicle_boost.cpp).
  void UpdateInput();
  // A booster pad's request; taken up by the next frame's UpdateInput.
  void OnBoost();
  void ReturnBoost();
  void BoostScreenFlash();
  void Boost();
  // Starts a barrel roll unless one runs: one point and the roll sound. UpdateInput
  // calls it on the controller's roll input; a designer's pilot may call it directly.
  void StartRoll();
  void RollShip();
  void IncreaseSpeed();
  void DecreaseSpped();
  void SetStartingSpeeds(float forward, float turn, float drift);
  void RestartState();
  void SlideScore();
  void Score(int score);

  // Death (reported to the controller once, never with disableDying), completion
  // (reported 3 s after the finish) and whether either has happened.
  void SetDead();
  void Complete();
  // The end of a fall death: the explosion where the ship has fallen to, the ship's
  // visual part hidden and its fall stopped; RestartState shows it again.
  void ExplodeAfterFall();
  bool checkWinOrDead() const;

  // Particles, trails, hull and cameras (vehicle_effects.cpp).
  void PlayParticles(platform::ParticleSystem* ps, bool play, int maxParticles, float changeSpeed);
  void ChangeParticleStartSpeed(platform::ParticleSystem* ps, float NewSpeed, float changeSpeed);
  void PlaySmoke(bool play);
  void PlayTrails(bool play);
  // Replaces the hull under TranModel with the selected one from the pool; the
  // barrel roll turns the new hull.
  void LoadSkin();
  // Ship speed as a share of maxSpeed, 0 … 100.
  float GetSpeedPercentage() const;
  void SetCameraController(CameraController* controller);
  // Asks the camera rig for camera `id`, except 1, while movement is enabled and the
  // start camera is no longer in charge.
  void ChangeCamera(int id);
  void ResetToNormalCamera();

 private:
  // The flight model (vehicle_flight.cpp).
  void FlightStep();
  void Hover();
  void HoverRotations();
  void BodyRotations();
  void CalculateSlide();
  void FloatObject();
  void DeathFall();
  void PlayDeathExplosion();
};

}  // namespace velkor
