#pragma once

#include <algorithm>
#include <vector>

namespace velkor::platform {

// The components of one class that are active and enabled, in the order they were
// enabled. Components add themselves in OnEnable and leave in OnDisable, so the
// renderer and the camera director never walk the scene graph.
template <class T>
class EnabledList {
 public:
  void Add(T& item) { items_.push_back(&item); }
  // An item is in the list once, so the search stops at it.
  void Remove(T& item) {
    const auto found = std::find(items_.begin(), items_.end(), &item);
    if (found != items_.end()) items_.erase(found);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace velkor::platform
