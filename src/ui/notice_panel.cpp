/*
 * Sets the message before the base shows the panel, so it never appears with the previous text.
 */
#include "ui/notice_panel.h"

namespace velkor {

void NoticePanel::ShowNotice(const std::string& notice, Action actionHideToStore) {
  if (platform::Text* label = noticeTx.Get(); label != nullptr) label->text = notice;
  FrameBase::Show(std::move(actionHideToStore));
}

}  // namespace velkor
