#pragma once

#include <optional>
#include <string_view>

#include "core/definitions.h"
#include "persistence/save_data.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class ControlReader;
class Track;
class TrackBuilder;
struct RunState;

// The controls taught once: about 3 s before the first bend of a run's road too tight
// for the arrows alone at the starting speed, a card names TURN and DRIFT; before the
// first gap, ROLL. Each card shows once per data folder, and never once its control
// has been used; it stands in the top third of the screen, above the road ahead.
class ControlHints {
 public:
  platform::Ref<platform::GameObject> hintCard;
  platform::Ref<platform::Text> hintText;
  // The label of the pad-button badge on the card.
  platform::Ref<platform::Text> hintButtonText;

  template <class V>
  void Fields(V& v) {
    v("hintCard", hintCard);
    v("hintText", hintText);
    v("hintButtonText", hintButtonText);
  }

  // A run starts on the track: the places that need a control are found again.
  void StartRun(const Track& track);
  // Every physics step of a run in flight.
  void Step(const RunState& run, const ControlReader& controls);
  void Hide();

 private:
  // A control to teach: its hint's preference key, whether this data folder knows it
  // already, and the first place of the run's road that needs it.
  struct Lesson {
    std::string_view hint;
    bool known = false;
    std::optional<float> place;
  };

  // The control has been used: its hint is no longer needed.
  static void Learn(Lesson& lesson);
  void Show(Lesson& lesson, ControlType type);

  platform::Ref<TrackBuilder> road_;
  Lesson bend_{SaveData::hintTightBend};
  Lesson gap_{SaveData::hintGap};
  float distance_ = 0.0f;
  // Game time at which the card shown goes again.
  double shownUntil_ = 0.0;
};

}  // namespace velkor
