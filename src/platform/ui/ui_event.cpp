#include "platform/ui/ui_event.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/ui/ui_message_target.h"

namespace velkor::platform {

void CallBinding(const UiEventBinding& binding) {
  GameObject* target = binding.target.Get();
  if (target == nullptr) return;
  bool received = false;
  for (const auto& component : target->components()) {
    auto* receiver = dynamic_cast<UiMessageTarget*>(component.get());
    if (receiver != nullptr && receiver->ReceiveUiMessage(binding.method)) received = true;
  }
  if (!received) {
    Log::Warning(fmt::format("UI binding: no component of \"{}\" takes \"{}\"", target->name(),
                             binding.method));
  }
}

}  // namespace velkor::platform
