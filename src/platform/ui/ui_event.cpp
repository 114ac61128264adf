/*
 * Checks authored UI bindings against their target's components and carries them out by method
 * name. CheckReferences reports a missing method or an unsuitable argument through the
 * DataContext. CallBinding repeats the lookup and the argument test on each call, since the
 * target's components may have changed by then.
 */
#include "platform/ui/ui_event.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/scene/field_reader.h"

namespace velkor::platform {

void UiEventBinding::CheckReferences(const DataContext& context, const std::string& path) const {
  const GameObject* object = target.Get();
  // An empty target passes, as CallBinding skips it too.
  if (object == nullptr) return;
  bool declared = false;
  for (const auto& component : object->components()) {
    const Method* found = component->methodTable().Find(method);
    if (found == nullptr) continue;
    declared = true;
    // The search goes on after a match, because CallBinding calls every component that declares
    // the method.
    if (Accepts(found->parameter, argument)) continue;
    if (found->parameter == MethodParameter::None) {
      context.Fail(path + "/argument",
                   fmt::format("expected no argument, \"{}\" takes none", method));
    }
    context.Fail(path + "/argument", fmt::format("expected {}, the argument of \"{}\"",
                                                 Describe(found->parameter), method));
  }
  if (!declared) {
    context.Fail(path + "/method",
                 fmt::format("expected a method of a component of \"{}\", none declares \"{}\"",
                             object->name(), method));
  }
}

void CallBinding(const UiEventBinding& binding) {
  const GameObject* target = binding.target.Get();
  if (target == nullptr) return;
  const std::string targetName = target->name();
  bool called = false;
  // A method may add, remove or destroy components, so the target is looked up again
  // for each one.
  for (std::size_t i = 0;; ++i) {
    target = binding.target.Get();
    // The size is read again on each pass, so `i` cannot run past a list that a call has
    // shortened.
    if (target == nullptr || i >= target->components().size()) break;
    Component& component = *target->components()[i];
    const Method* method = component.methodTable().Find(binding.method);
    // A component that declares the method but does not take the argument is passed over; if no
    // other one is called, the warning below follows.
    if (method == nullptr || !Accepts(method->parameter, binding.argument)) continue;
    method->call(component, binding.argument);
    called = true;
  }
  if (!called) {
    Log::Warning(fmt::format("UI binding: no component of \"{}\" takes \"{}\"", targetName,
                             binding.method));
  }
}

}  // namespace velkor::platform
