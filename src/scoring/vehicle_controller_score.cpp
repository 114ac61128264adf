// The controller's score, multiplier, speed-step flash and boost camera effect.
#include "flow/vehicle_controller.h"

#include <fmt/format.h>

#include "audio/sfx_manager.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scoring/ui_effects.h"

namespace velkor {
namespace {

// The score's background is opaque for a moment after each award, faint otherwise.
constexpr float kAwardedBackgroundOpacity = 1.0f;
constexpr float kRestingBackgroundOpacity = 0.4f;
constexpr float kAwardHighlightSeconds = 0.3f;
// The speed-step label toggles every 0.15 s for 1 s.
constexpr std::string_view kSpeedStepText = "+SPEED";
constexpr float kSpeedStepFlashPeriod = 0.15f;
constexpr float kSpeedStepFlashSeconds = 1.0f;
// Speed lines ramp their particle cap between 0 and 100 in 1 s.
constexpr float kSpeedLinesMaxParticles = 100.0f;
constexpr float kSpeedLinesRampPerSecond = 100.0f;

void SetShown(platform::Component& widget, bool shown) { widget.gameObject().SetActive(shown); }

}  // namespace

void VehicleController::Score(int score) {
  if (!countingScore) return;
  const int points = scoreIsMultiplied ? score * currScoreMultiple : score;
  if (uiEffects) uiEffects->showNewScoreUI = true;
  if (newScoreText) newScoreText->text = fmt::format("+{}", points);
  if (scoreTextBackgroundImg) scoreTextBackgroundImg->SetOpacity(kAwardedBackgroundOpacity);
  currentScore += points;
  if (scoreText) scoreText->text = fmt::format("{}", currentScore);
  if (sfx && sfx->scoreSFX) sfx->scoreSFX->Play();
  // Every award schedules its own dimming; the first one due dims the background.
  Invoke("ReturnScoreBackgroundToNormal", kAwardHighlightSeconds);
}

void VehicleController::ResetScore() {
  currentScore = 0;
  if (scoreText) scoreText->text = fmt::format("{}", currentScore);
}

void VehicleController::MultipleScore(bool multiply, int multiple) {
  if (!multiply) {
    scoreIsMultiplied = false;
    currScoreMultiple = 1;
    if (scoreMultipleText) {
      scoreMultipleText->text.clear();
      SetShown(*scoreMultipleText, false);
    }
    return;
  }
  if (multiple < 2) return;
  scoreIsMultiplied = true;
  if (scoreMultipleText) {
    scoreMultipleText->text = fmt::format("x{}", multiple);
    SetShown(*scoreMultipleText, true);
  }
  currScoreMultiple = multiple;
}

// Each step doubles the wait for the next: x2 at 60 s, x3 at 180 s, x4 at 420 s.
void VehicleController::MultiplyScore() {
  MultipleScore(true, currScoreMultiple + 1);
  currScoreMultipleRate *= 2.0f;
  Invoke("MultiplyScore", currScoreMultipleRate);
}

void VehicleController::ReturnScoreBackgroundToNormal() {
  if (scoreTextBackgroundImg) scoreTextBackgroundImg->SetOpacity(kRestingBackgroundOpacity);
}

void VehicleController::SpeedIncreased() {
  if (speedIncreaseText) speedIncreaseText->text = kSpeedStepText;
  InvokeRepeating("SpeedIncreasedTextFlash", 0.0f, kSpeedStepFlashPeriod);
  Invoke("StopSpeedIncreaseTextFlash", kSpeedStepFlashSeconds);
}

// Flashes the label with the text it has: after any step up it reads "+SPEED".
void VehicleController::SpeedDecreased() {
  InvokeRepeating("SpeedIncreasedTextFlash", 0.0f, kSpeedStepFlashPeriod);
  Invoke("StopSpeedIncreaseTextFlash", kSpeedStepFlashSeconds);
}

void VehicleController::SpeedIncreasedTextFlash() {
  if (speedIncreaseText) SetShown(*speedIncreaseText, !speedIncreaseText->gameObject().activeSelf());
}

// The first stop ends every flash running, however many were begun.
void VehicleController::StopSpeedIncreaseTextFlash() {
  CancelInvoke("SpeedIncreasedTextFlash");
  if (speedIncreaseText) SetShown(*speedIncreaseText, false);
}

// Called every physics step: the cap on the speed lines rises while boosting and
// falls after, and the system stops once it is down to 0.
void VehicleController::PlayBoostCameraEffect(bool play) {
  if (!boostSpeedParticles) return;
  platform::ParticleSystem& lines = *boostSpeedParticles;
  const float step = kSpeedLinesRampPerSecond * platform::Time::DeltaTime();
  const auto cap = static_cast<float>(lines.maxParticles);
  if (play) {
    // Play restarts the emission timing, so a system already playing is left to run.
    if (!lines.isPlaying()) lines.Play();
    lines.SetMaxParticles(platform::RoundToInt(platform::MoveTowards(cap, kSpeedLinesMaxParticles, step)));
    return;
  }
  if (lines.maxParticles <= 0) {
    lines.Stop();
    return;
  }
  lines.SetMaxParticles(platform::RoundToInt(platform::MoveTowards(cap, 0.0f, step)));
}

void VehicleController::ActivateCameraEffects(bool activate) {
  if (boostSpeedParticles) SetShown(*boostSpeedParticles, activate);
}

platform::Image* VehicleController::GetBoostFlashImage() const { return boostFlashImage.Get(); }

platform::Image* VehicleController::GetBoostBar() const { return boostBar.Get(); }

}  // namespace velkor
