#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "ui/action.h"

namespace velkor {

// Base of the modal panels: shown with a hide action, hidden by its close button or
// by code. The stored hide action runs on every Hide until the next Show replaces it.
class FrameBase : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::FrameBase";

  platform::Ref<platform::Button> btnClose;

  template <class V>
  void Fields(V& v) {
    v("btnClose", btnClose);
  }

  template <class M>
  void Methods(M& m) {
    m("OnButtonClose", &FrameBase::OnButtonClose);
    m("Hide", &FrameBase::Hide);
  }

  // The start step: wires the close button (once, at the first activation) to the
  // panel's own OnButtonClose.
  void Start() override;
  virtual void Hide();
  virtual void Show(Action actionHide);

 protected:
  virtual void OnButtonClose();

  Action actionHide;
};

}  // namespace velkor
