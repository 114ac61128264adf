#pragma once

#include <string_view>

#include "ui/frame_base.h"

namespace velkor {

// A yes/no question: each answer runs its action, then hides the panel.
class PanelConfirm : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::PanelConfirm";

  platform::Ref<platform::Button> btnYes;
  platform::Ref<platform::Button> btnNo;

  template <class V>
  void Fields(V& v) {
    FrameBase::Fields(v);
    v("btnYes", btnYes, platform::Required);
    v("btnNo", btnNo, platform::Required);
  }

  template <class M>
  void Methods(M& m) {
    FrameBase::Methods(m);
    m("OnButtonYes", &PanelConfirm::OnButtonYes);
    m("OnButtonNo", &PanelConfirm::OnButtonNo);
  }

  void Start() override;
  // Stores both actions, then shows the panel without a hide action.
  void ShowConfirm(Action YesAction, Action NoAction);
  void OnButtonYes();
  void OnButtonNo();

 private:
  Action actionYes;
  Action actionNo;
};

}  // namespace velkor
