#pragma once

#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class Component;
class Image;
class ParticleSystem;
class Text;
}  // namespace platform

class SFXManager;
class UI_Effects;

// The run's score: points accepted while the run counts them, the multiplier on its
// doubling schedule, the award label ("+n") and the score's background, the
// speed-step label and the boost's speed lines. Its timed steps are the controller's
// named delayed calls ("MultiplyScore", "ReturnScoreBackgroundToNormal",
// "SpeedIncreasedTextFlash", "StopSpeedIncreaseTextFlash"), scheduled on the
// controller it is attached to.
class RunScore {
 public:
  // Points are accepted only while set.
  bool countingScore = false;
  int currentScore = 0;
  bool scoreIsMultiplied = false;
  int currScoreMultiple = 0;
  // Seconds until the next multiplier step.
  float currScoreMultipleRate = 60.0f;
  platform::Ref<platform::Text> scoreText;
  // The award label: "+" and the last award.
  platform::Ref<platform::Text> newScoreText;
  platform::Ref<platform::Image> scoreTextBackgroundImg;
  platform::Ref<platform::Text> scoreMultipleText;
  platform::Ref<platform::Text> speedIncreaseText;
  // Speed lines while boosting.
  platform::Ref<platform::ParticleSystem> boostSpeedParticles;
  platform::Ref<platform::Image> boostFlashImage;
  platform::Ref<platform::Image> boostBar;

  template <class V>
  void Fields(V& v) {
    v("countingScore", countingScore);
    v("scoreText", scoreText);
    v("newScoreText", newScoreText);
    v("scoreTextBackgroundImg", scoreTextBackgroundImg);
    v("scoreMultipleText", scoreMultipleText);
    v("speedIncreaseText", speedIncreaseText);
    v("boostSpeedParticles", boostSpeedParticles);
    v("boostFlashImage", boostFlashImage);
    v("boostBar", boostBar);
  }

  // The controller whose delayed calls the timed steps are, and the award label's
  // flight and the score sound it reaches.
  void Attach(platform::Component& controller, UI_Effects* uiEffects, SFXManager* sfx);

  void Score(int score);
  void ResetScore();
  void MultipleScore(bool multiply, int multiple);
  void MultiplyScore();
  void ReturnScoreBackgroundToNormal();
  // The ship's release starts the count and the multiplier's schedule; a death stops
  // the count.
  void StartCounting();
  void StopCounting();
  void StopMultiplier();

  void SpeedIncreased();
  void SpeedDecreased();
  void SpeedIncreasedTextFlash();
  void StopSpeedIncreaseTextFlash();
  void HideSpeedIncreaseText();

  void PlayBoostCameraEffect(bool play);
  void ActivateCameraEffects(bool activate);
  platform::Image* GetBoostFlashImage() const;
  platform::Image* GetBoostBar() const;

  // The award label made opaque again, and one step of its fade by at most `step`;
  // false (and nothing changed) once it is clear, or when there is none.
  void ResetNewScoreOpacity();
  bool FadeNewScore(float step);

 private:
  platform::Ref<platform::Component> controller_;
  platform::Ref<UI_Effects> uiEffects_;
  platform::Ref<SFXManager> sfx_;
};

}  // namespace velkor
