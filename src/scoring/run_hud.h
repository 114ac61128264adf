#pragma once

#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class MusicManager;
class RunScore;
class TrackBuilder;
class Vehicle;
struct RunState;

// The head-up display's work of every physics step: the loading text's pulse and the
// start-up cover's fade, and during a run the music's boost pitch, the death text's
// growth, the speed meter and number, and the award label's fade.
class RunHud {
 public:
  // While set, the step pulses the loading text.
  bool showLoadingImage = true;
  platform::Ref<platform::Text> loadingText;
  platform::Ref<platform::Image> startingBlackImage;
  bool playDeathText = false;
  platform::Ref<platform::Text> deathText;
  // Growth of the death text, font-size points per second, and its sizes.
  float deathTextSmoothing = 0.8f;
  float deathTextMaxSize = 100.0f;
  float deathTextMinSize = 25.0f;
  // Music pitch applied while and after boosting.
  float boostPitch = 1.0f;
  platform::Ref<platform::Image> speedMeter;
  platform::Ref<platform::Text> speedText;
  // The HUD's pause button: the run's own, gone while an end screen shows.
  platform::Ref<platform::GameObject> pauseButton;
  // How far along the road the ship is, from the start to the finish: the fill of a
  // thin bar under the clock, in the level's accent colour.
  platform::Ref<platform::Image> progressBar;
  // The ghost's place on that bar: a tick, shown while a ghost races.
  platform::Ref<platform::RectTransform> progressGhostTick;
  // While set, every step fades the award label out.
  bool fadeNewScoreAlpha = false;

  template <class V>
  void Fields(V& v) {
    v("loadingText", loadingText);
    v("startingBlackImage", startingBlackImage);
    v("playDeathText", playDeathText);
    v("deathText", deathText);
    v("deathTextSmoothing", deathTextSmoothing);
    v("deathTextMaxSize", deathTextMaxSize);
    v("deathTextMinSize", deathTextMinSize);
    v("speedMeter", speedMeter);
    v("speedText", speedText);
    v("pauseButton", pauseButton);
    v("progressBar", progressBar);
    v("progressGhostTick", progressGhostTick);
  }

  // One physics step. The speed meter is full at `shipMaxSpeed`.
  void Step(const RunState& run, RunScore& score, float shipMaxSpeed, MusicManager* music);

  void ChangeNewScoreAlphaToZero() { fadeNewScoreAlpha = true; }
  // A run starts: the speed reads 0, the pause button shows and the progress starts
  // again from the starting marker.
  void StartRun();
  void ShowPauseButton(bool shown);
  // After the ghost's step: the tick at the ghost's distance along the road, hidden
  // while no ghost races.
  void ShowGhostProgress(const platform::GameObject* ghost);

 private:
  void ShowProgress(const RunState& run, const Vehicle& ship);
  // How far `distance` lies from the starting marker towards the finish, 0 … 1.
  float ProgressAt(float distance) const;

  // The road the bar follows and the ship's and the ghost's last distances along it.
  platform::Ref<TrackBuilder> progressRoad_;
  float progressDistance_ = 0.0f;
  float ghostDistance_ = 0.0f;
};

}  // namespace velkor
