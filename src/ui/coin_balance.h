#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class Text;
}

// Shows the stored coin total on its label while shown (the menu's and the shop's
// balance), so every change reaches it whoever made it.
class CoinBalance : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::CoinBalance";

  platform::Ref<platform::Text> label;

  template <class V>
  void Fields(V& v) {
    v("label", label, platform::Required);
  }

  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  int shown_ = -1;
};

}  // namespace velkor
