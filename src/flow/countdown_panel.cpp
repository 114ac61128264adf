/*
 * Puts the whole countdown on the world's real-time clock in one go: the ring's tween, the number
 * changes and the closing Hide. All are scheduled with the panel as owner, so one Kill drops them
 * together.
 */
#include "flow/countdown_panel.h"

#include <fmt/format.h>

#include "core/definitions.h"
#include "flow/controller_roles.h"
#include "input/control_reader.h"
#include "platform/scene/world.h"
#include "platform/schedule/real_time_clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velkor {

void CoundownPanel::Show(Action actionHide, int time) {
  FrameBase::Show(std::move(actionHide));
  const std::optional<ControllerRoles> controller = CurrentControllerRoles();
  const bool byTilt = controller && controller->controls.controlType == ControlType::ByAcceloromet;
  if (txtHowToPlay) txtHowToPlay->text = byTilt ? typePlay2 : typePlay1;

  platform::RealTimeClock& clock = platform::World::Current().realTime();
  // Has to come before the scheduling below, or it would drop the new countdown too.
  clock.Kill(*this);
  const platform::Ref<CoundownPanel> panel(this);
  if (imgCount) {
    imgCount->SetFillAmount(1.0f);
    clock.Tween(*this, 1.0f, 0.0f, static_cast<float>(time + 1), platform::Ease::Linear, [panel](float fill) {
      if (panel->imgCount) panel->imgCount->SetFillAmount(fill);
    });
  }
  // Needs `time` >= 0, as Hide hangs on elapsed reaching it: with 3, 0 shows at second 3 and Hide
  // follows at 4.
  const auto showNumber = [panel, time](int elapsed) {
    if (panel->txtCount) panel->txtCount->text = fmt::format("{}", time - elapsed);
    if (elapsed == time) {
      platform::World::Current().realTime().After(*panel, 1.0f, [panel] { panel->Hide(); });
    }
  };
  // The first number is up at once, so no number of an earlier countdown is seen.
  showNumber(0);
  // Each call keeps its own copy of showNumber, which outlives this method.
  for (int elapsed = 1; elapsed <= time; ++elapsed) {
    clock.After(*this, static_cast<float>(elapsed), [showNumber, elapsed] { showNumber(elapsed); });
  }
}

}  // namespace velkor
