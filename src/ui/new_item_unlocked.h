#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_message_target.h"

namespace velkor {

// The pop-up naming an item the player has just unlocked; its OK button is bound to
// OnClick_OkButton.
class NewItemUnlocked : public platform::Component, public platform::UiMessageTarget {
 public:
  static constexpr std::string_view TypeName = "velkor::NewItemUnlocked";

  platform::Ref<platform::Text> itemUnlockedText;

  template <class V>
  void Fields(V& v) {
    v("itemUnlockedText", itemUnlockedText, platform::Required);
  }

  // At the first activation: no outline on the pop-up's shown labels.
  void Awake() override;
  void Show(const std::string& itemName);
  void Hide();
  void OnClick_OkButton();

  bool ReceiveUiMessage(std::string_view method) override;
};

}  // namespace velkor
