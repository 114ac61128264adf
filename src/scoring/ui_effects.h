#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class RectTransform;
}  // namespace platform

// Flies the award label ("+n") from its start to the score label every physics step,
// 30 canvas units a step, and hides it on arrival; hidden, it stays where it is.
class UI_Effects final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::UI_Effects";

  // Set by each award: the label starts its flight again from its parent's pivot.
  bool showNewScoreUI = false;
  platform::Ref<platform::RectTransform> newScoreUI;
  platform::Ref<platform::RectTransform> scoreUI;

  template <class V>
  void Fields(V& v) {
    v("newScoreUI", newScoreUI);
    v("scoreUI", scoreUI);
  }

  void FixedUpdate() override;

  // Moves `from` towards `to` by at most `moveSpeed` canvas units a call, whatever the
  // step's length; within 1 unit it stops there, and hides `from` when asked.
  void MoveRectPosition(platform::RectTransform* from, platform::RectTransform* to, float moveSpeed,
                        bool deactivateOnArrival);
};

}  // namespace velkor
