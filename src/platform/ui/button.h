#pragma once

#include <string>
#include <string_view>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace velkor::platform {

// A push button: raises `onClick` when clicked (pressed and released over it) or
// submitted from the keyboard, while interactable. The back key submits the topmost
// shown button marked `isBackButton` (a panel's close button, a page's back button);
// a button with a `shortcut` is submitted, when it is the topmost shown one with it,
// by the virtual button of that name (the pause key presses the pause button).
class Button : public Selectable {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Button";

  UiEvent<> onClick;
  bool isBackButton = false;
  std::string shortcut;

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("onClick", onClick.bindings);
    v("isBackButton", isBackButton);
    v("shortcut", shortcut);
  }

  void HandlePointerClick(const PointerEventData& event) override;
  void Submit() override;
};

}  // namespace velkor::platform
