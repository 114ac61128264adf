#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/method_table.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class DataContext;

// An authored call: the method of that name, declared in the Methods of a component
// of `target`, with the argument when the method takes one.
struct UiEventBinding {
  Ref<GameObject> target;
  std::string method;
  MethodArgument argument;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("method", method);
    v("argument", argument);
  }

  // Once the target is set: some component of it declares the method, and every one
  // that does takes the argument given (or none); else the file is refused.
  void CheckReferences(const DataContext& context, const std::string& path) const;
};

// Calls the method on every component of the target that declares it; an empty
// target is skipped, a target with no such method is reported in the log.
void CallBinding(const UiEventBinding& binding);

using UiListenerId = std::uint64_t;

// A widget event: authored bindings (calls of methods by name, with their own
// argument) and listeners added at run time. Raising it calls the bindings, then the
// listeners in the order they were added. RemoveAllListeners removes the run-time
// listeners only.
template <class... Args>
class UiEvent {
 public:
  std::vector<UiEventBinding> bindings;

  UiListenerId AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back(Listener{++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(UiListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Listeners may add or remove listeners while it runs; the changes apply to the
  // next raise.
  void Invoke(Args... args) const {
    for (const UiEventBinding& binding : bindings) CallBinding(binding);
    if (listeners_.empty()) return;
    const std::vector<Listener> called = listeners_;
    for (const Listener& listener : called) listener.call(args...);
  }

 private:
  struct Listener {
    UiListenerId id;
    std::function<void(Args...)> call;
  };

  std::vector<Listener> listeners_;
  UiListenerId lastId_ = 0;
};

}  // namespace velkor::platform
