/*
 * Declares a panel that adds one required text to the close button and hide action of its base.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/text.h"
#include "ui/frame_base.h"

namespace velkor {

// A message with the panel's close button.
class NoticePanel : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::NoticePanel";

  platform::Ref<platform::Text> noticeTx;

  template <class V>
  void Fields(V& v) {
    // Without this call the base's btnClose would not be visited.
    FrameBase::Fields(v);
    v("noticeTx", noticeTx, platform::Required);
  }

  // Each call replaces both the text and the stored hide action.
  void ShowNotice(const std::string& notice, Action actionHide);
};

}  // namespace velkor
