#include "platform/scene/hook_list.h"

namespace velkor::platform {

void HookList::Add(Component* component, int& slot) {
  slot = static_cast<int>(items_.size());
  items_.push_back(component);
}

void HookList::Remove(int& slot) {
  if (slot < 0) return;
  const auto index = static_cast<std::size_t>(slot);
  slot = -1;
  if (index + 1 == items_.size() && !walking_) {
    // The newest entry leaves without a hole, so enabling and disabling one
    // component again and again keeps the list the same size.
    items_.pop_back();
    return;
  }
  items_[index] = nullptr;
  ++holes_;
}

}  // namespace velkor::platform
