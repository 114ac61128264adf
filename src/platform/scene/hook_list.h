#pragma once

#include <cstddef>
#include <vector>

namespace velkor::platform {

class Component;

// Components that receive one frame hook. Removal leaves a hole so the list can be
// walked while callbacks enable and disable components; holes are closed after the
// walk. Each component remembers its slot for O(1) removal.
class HookList {
 public:
  void Add(Component* component, int& slot);
  void Remove(int& slot);
  std::size_t Size() const { return items_.size(); }
  // While walking, removal always leaves a hole so indices stay put.
  void SetWalking(bool walking) { walking_ = walking; }
  Component* At(std::size_t index) const { return items_[index]; }
  // Closes the holes, updating the components' slots through `slotOf`.
  template <class SlotOf>
  void Compact(SlotOf slotOf) {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (Component* component : items_) {
      if (component == nullptr) continue;
      slotOf(*component) = static_cast<int>(kept);
      items_[kept++] = component;
    }
    items_.resize(kept);
    holes_ = 0;
  }

 private:
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
  bool walking_ = false;
};

}  // namespace velkor::platform
