#include "scoring/run_score.h"

#include <fmt/format.h>

#include "audio/sfx_manager.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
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
// The first multiplier step comes 60 s of game time after the release.
constexpr float kScoreMultiplierRate = 60.0f;
// Speed lines ramp their particle cap between 0 and 100 in 1 s.
constexpr float kSpeedLinesMaxParticles = 100.0f;
constexpr float kSpeedLinesRampPerSecond = 100.0f;

void SetShown(platform::Component& widget, bool shown) { widget.gameObject().SetActive(shown); }

}  // namespace

void RunScore::Attach(platform::Component& controller, UI_Effects* uiEffects, SFXManager* sfx) {
  controller_ = &controller;
  uiEffects_ = uiEffects;
  sfx_ = sfx;
}

void RunScore::Score(int score) {
  if (!countingScore) return;
  const int points = scoreIsMultiplied ? score * currScoreMultiple : score;
  if (uiEffects_) uiEffects_->showNewScoreUI = true;
  if (newScoreText) newScoreText->text = fmt::format("+{}", points);
  if (scoreTextBackgroundImg) scoreTextBackgroundImg->SetOpacity(kAwardedBackgroundOpacity);
  currentScore += points;
  if (scoreText) scoreText->text = fmt::format("{}", currentScore);
  if (sfx_ && sfx_->scoreSFX) sfx_->scoreSFX->Play();
  // Every award schedules its own dimming; the first one due dims the background.
  controller_->Invoke("ReturnScoreBackgroundToNormal", kAwardHighlightSeconds);
}

void RunScore::ResetScore() {
  currentScore = 0;
  if (scoreText) scoreText->text = fmt::format("{}", currentScore);
}

void RunScore::MultipleScore(bool multiply, int multiple) {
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
void RunScore::MultiplyScore() {
  MultipleScore(true, currScoreMultiple + 1);
  currScoreMultipleRate *= 2.0f;
  controller_->Invoke("MultiplyScore", currScoreMultipleRate);
}

void RunScore::StartCounting() {
  countingScore = true;
  currScoreMultipleRate = kScoreMultiplierRate;
  controller_->Invoke("MultiplyScore", currScoreMultipleRate);
}

void RunScore::StopCounting() { countingScore = false; }

void RunScore::StopMultiplier() { controller_->CancelInvoke("MultiplyScore"); }

void RunScore::ReturnScoreBackgroundToNormal() {
  if (scoreTextBackgroundImg) scoreTextBackgroundImg->SetOpacity(kRestingBackgroundOpacity);
}

void RunScore::SpeedIncreased() {
  if (speedIncreaseText) speedIncreaseText->text = kSpeedStepText;
  controller_->InvokeRepeating("SpeedIncreasedTextFlash", 0.0f, kSpeedStepFlashPeriod);
  controller_->Invoke("StopSpeedIncreaseTextFlash", kSpeedStepFlashSeconds);
}

// Flashes the label with the text it has: after any step up it reads "+SPEED".
void RunScore::SpeedDecreased() {
  controller_->InvokeRepeating("SpeedIncreasedTextFlash", 0.0f, kSpeedStepFlashPeriod);
  controller_->Invoke("StopSpeedIncreaseTextFlash", kSpeedStepFlashSeconds);
}

void RunScore::SpeedIncreasedTextFlash() {
  if (speedIncreaseText) SetShown(*speedIncreaseText, !speedIncreaseText->gameObject().activeSelf());
}

// The first stop ends every flash running, however many were begun.
void RunScore::StopSpeedIncreaseTextFlash() {
  controller_->CancelInvoke("SpeedIncreasedTextFlash");
  if (speedIncreaseText) SetShown(*speedIncreaseText, false);
}

void RunScore::HideSpeedIncreaseText() {
  if (speedIncreaseText && speedIncreaseText->gameObject().activeSelf()) SetShown(*speedIncreaseText, false);
}

// Called every physics step: the cap on the speed lines rises while boosting and
// falls after, and the system stops once it is down to 0.
void RunScore::PlayBoostCameraEffect(bool play) {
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

void RunScore::ActivateCameraEffects(bool activate) {
  if (boostSpeedParticles) SetShown(*boostSpeedParticles, activate);
}

platform::Image* RunScore::GetBoostFlashImage() const { return boostFlashImage.Get(); }

platform::Image* RunScore::GetBoostBar() const { return boostBar.Get(); }

void RunScore::ResetNewScoreOpacity() {
  if (newScoreText) newScoreText->SetOpacity(1.0f);
}

bool RunScore::FadeNewScore(float step) {
  if (!newScoreText || newScoreText->opacity() <= 0.0f) return false;
  newScoreText->SetOpacity(platform::MoveTowards(newScoreText->opacity(), 0.0f, step));
  return true;
}

}  // namespace velkor
