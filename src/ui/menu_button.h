#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/interface_ref.h"
#include "ui/menu_hub.h"

namespace velkor {

// A menu button that opens the page `pageToEnter`; its button is bound to OnClick.
class MenuButton : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::MenuButton";

  std::string pageToEnter;
  // When not set, the nearest controller among the button's ancestors, at creation.
  platform::InterfaceRef<MenuHub> gameController;

  template <class V>
  void Fields(V& v) {
    v("pageToEnter", pageToEnter);
    v("gameController", gameController);
  }

  template <class M>
  void Methods(M& m) {
    m("OnClick", &MenuButton::OnClick);
  }

  void Awake() override;
  void OnClick();
};

}  // namespace velkor
