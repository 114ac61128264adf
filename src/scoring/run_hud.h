#pragma once

#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class Image;
class Text;
}  // namespace platform

class MusicManager;
class RunScore;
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
  }

  // One physics step. The speed meter is full at `shipMaxSpeed`.
  void Step(const RunState& run, RunScore& score, float shipMaxSpeed, MusicManager* music);

  void ChangeNewScoreAlphaToZero() { fadeNewScoreAlpha = true; }
  // A run starts: the speed reads 0.
  void ResetSpeedText();
};

}  // namespace velkor
