#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace velkor {

// The pop-up naming an item the player has just unlocked; its OK button is bound to
// OnClick_OkButton.
class NewItemUnlocked : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::NewItemUnlocked";

  platform::Ref<platform::Text> itemUnlockedText;

  template <class V>
  void Fields(V& v) {
    v("itemUnlockedText", itemUnlockedText, platform::Required);
  }

  template <class M>
  void Methods(M& m) {
    m("OnClick_OkButton", &NewItemUnlocked::OnClick_OkButton);
  }

  // At the first activation: no outline on the pop-up's shown labels.
  void Awake() override;
  void Show(const std::string& itemName);
  void Hide();
  void OnClick_OkButton();
};

}  // namespace velkor
