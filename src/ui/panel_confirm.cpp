/*
 * Wires the two answer buttons and runs the stored action of the one pressed, then hides the
 * panel. Both actions stay stored until the next ShowConfirm replaces them.
 */
#include "ui/panel_confirm.h"

namespace velkor {

void PanelConfirm::Start() {
  FrameBase::Start();
  const platform::Ref<PanelConfirm> panel(this);
  if (platform::Button* yes = btnYes.Get(); yes != nullptr) {
    yes->onClick.RemoveAllListeners();
    yes->onClick.AddListener([panel] {
      if (PanelConfirm* live = panel.Get(); live != nullptr) live->OnButtonYes();
    });
  }
  if (platform::Button* no = btnNo.Get(); no != nullptr) {
    no->onClick.AddListener([panel] {
      if (PanelConfirm* live = panel.Get(); live != nullptr) live->OnButtonNo();
    });
  }
}

void PanelConfirm::ShowConfirm(Action YesAction, Action NoAction) {
  actionYes = std::move(YesAction);
  actionNo = std::move(NoAction);
  // Null clears any earlier hide action, so the close button hides the panel without running
  // either answer.
  Show(nullptr);
}

void PanelConfirm::OnButtonYes() {
  RunAction(actionYes);
  Hide();
}

void PanelConfirm::OnButtonNo() {
  RunAction(actionNo);
  Hide();
}

}  // namespace velkor
