/*
 * Opens and closes a panel by switching its object; the close button goes through the virtual
 * OnButtonClose, so a derived panel can act first.
 */
#include "ui/frame_base.h"

#include "platform/scene/game_object.h"

namespace velkor {

void FrameBase::Start() {
  platform::Button* close = btnClose.Get();
  if (close == nullptr) return;
  close->onClick.RemoveAllListeners();
  // The listener holds a Ref, not a bare pointer, and does nothing once the panel is gone.
  close->onClick.AddListener([panel = platform::Ref<FrameBase>(this)] {
    if (FrameBase* live = panel.Get(); live != nullptr) live->OnButtonClose();
  });
}

void FrameBase::OnButtonClose() { Hide(); }

void FrameBase::Hide() {
  RunAction(actionHide);
  gameObject().SetActive(false);
}

void FrameBase::Show(Action actionHideToStore) {
  actionHide = std::move(actionHideToStore);
  gameObject().SetActive(true);
}

}  // namespace velkor
