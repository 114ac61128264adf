/*
 * Keeps a component class's callable methods in a vector sorted by name and finds them by binary
 * search. Add maintains the order that Find depends on, and RequireParameterless builds on Find,
 * turning a missing or argument-taking method into an exception. Accepts and Describe work without
 * a table, on the parameter kind alone.
 */
#include "platform/scene/method_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace velkor::platform {
namespace {

bool NameBefore(const Method& method, std::string_view name) { return method.name < name; }

}  // namespace

bool Accepts(MethodParameter parameter, const MethodArgument& argument) {
  switch (parameter) {
    case MethodParameter::None: return std::holds_alternative<std::monostate>(argument);
    case MethodParameter::Int: return std::holds_alternative<int>(argument);
    case MethodParameter::Float:
      // The collector's ArgumentAs<float> converts an int, so it is let through here; the reverse
      // does not hold, and 1.0f is refused for Int.
      return std::holds_alternative<float>(argument) || std::holds_alternative<int>(argument);
    case MethodParameter::Bool: return std::holds_alternative<bool>(argument);
    case MethodParameter::String: return std::holds_alternative<std::string>(argument);
  }
  return false;
}

std::string_view Describe(MethodParameter parameter) {
  switch (parameter) {
    case MethodParameter::None: return "no argument";
    case MethodParameter::Int: return "an integer";
    case MethodParameter::Float: return "a number";
    case MethodParameter::Bool: return "true or false";
    case MethodParameter::String: return "a string";
  }
  return "no argument";
}

const Method* MethodTable::Find(std::string_view name) const {
  // lower_bound gives the first name not less than the one sought, hence the equality test: with
  // "Close" and "Open" stored, "Hide" lands on "Open" and yields nullptr.
  const auto found = std::lower_bound(methods_.begin(), methods_.end(), name, NameBefore);
  return found != methods_.end() && found->name == name ? &*found : nullptr;
}

const Method& MethodTable::RequireParameterless(std::string_view name) const {
  const Method* method = Find(name);
  if (method == nullptr) {
    throw std::logic_error(
        fmt::format("{} declares no method \"{}\" in its Methods", className_, name));
  }
  if (method->parameter != MethodParameter::None) {
    throw std::logic_error(fmt::format(
        "{}::{} takes an argument; only methods without one are called by name", className_,
        name));
  }
  return *method;
}

void MethodTable::Add(Method method) {
  // The insertion point that keeps the order is also where an equal name would sit, so one search
  // serves both checks.
  const auto at = std::lower_bound(methods_.begin(), methods_.end(), method.name, NameBefore);
  if (at != methods_.end() && at->name == method.name) {
    throw std::logic_error(
        fmt::format("{} declares the method \"{}\" twice", className_, method.name));
  }
  methods_.insert(at, std::move(method));
}

}  // namespace velkor::platform
