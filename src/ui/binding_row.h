#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class Button;
class FieldCheck;
class Text;
}  // namespace platform

// One row of the Controls page: an action (by its name in ControlActions), its name
// as the page shows it, and its slots, buttons whose labels show the keys and the
// gamepad buttons it holds. Pressing a slot starts choosing its new binding.
class BindingRow : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::BindingRow";
  // The label and slots are the row's own parts, set by its template.
  static constexpr bool RequiredAtLoad = true;

  std::string action = "SteerLeft";
  platform::Ref<platform::Text> label;
  std::vector<platform::Ref<platform::Button>> keySlots;
  std::vector<platform::Ref<platform::Button>> padSlots;

  template <class V>
  void Fields(V& v) {
    v("action", action);
    v("label", label, platform::Required);
    v("keySlots", keySlots, platform::Required);
    v("padSlots", padSlots, platform::Required);
  }
  // The action is one the game binds.
  void Validate(const platform::FieldCheck& check) const;
};

}  // namespace velkor
