#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/interface_ref.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class GameObject;
class Scene;
class Template;

// A required reference left empty: the object's path from its root ("Canvas/Confirm"),
// the component's type name ("PanelConfirm") and the field ("btnYes", "cameras/2").
struct UnwiredReference {
  std::string object;
  std::string component;
  std::string field;

  friend bool operator==(const UnwiredReference&, const UnwiredReference&) = default;
};

// The wiring check: every reference that a component of the tree (or of the scene's
// root trees) marks Required in its Fields and leaves empty, inactive objects
// included. Components added by code rather than from data are not looked at.
std::vector<UnwiredReference> FindUnwiredReferences(const GameObject& root);
std::vector<UnwiredReference> FindUnwiredReferences(const Scene& scene);

// A Fields visitor that names the required references of a record left empty: a
// reference that names no object, a null template, and for a list of them an empty
// list or an empty element ("cameras/2"). Nested records are looked into.
class UnwiredFields {
 public:
  explicit UnwiredFields(std::vector<std::string>& names, std::string prefix = {})
      : names_(names), prefix_(std::move(prefix)) {}

  template <class F>
  void operator()(const char* name, F& field, FieldRule rule = FieldRule::Optional) {
    if constexpr (HasFields<F>) {
      UnwiredFields nested(names_, prefix_ + name + "/");
      field.Fields(nested);
    } else if constexpr (IsList<F>::value) {
      if constexpr (HasFields<typename F::value_type>) {
        for (std::size_t i = 0; i < field.size(); ++i) {
          UnwiredFields nested(names_, prefix_ + name + "/" + std::to_string(i) + "/");
          field[i].Fields(nested);
        }
      } else if (rule == FieldRule::Required) {
        if (field.empty()) names_.push_back(prefix_ + name);
        for (std::size_t i = 0; i < field.size(); ++i) {
          if (IsEmpty(field[i])) names_.push_back(prefix_ + name + "/" + std::to_string(i));
        }
      }
    } else if (rule == FieldRule::Required && IsEmpty(field)) {
      names_.push_back(prefix_ + name);
    }
  }

 private:
  template <class T>
  struct IsList : std::false_type {};
  template <class T>
  struct IsList<std::vector<T>> : std::true_type {};

  template <class T>
  static bool IsEmpty(const Ref<T>& reference) {
    return !reference;
  }
  template <class T>
  static bool IsEmpty(const InterfaceRef<T>& reference) {
    return !reference;
  }
  static bool IsEmpty(const std::shared_ptr<Template>& reference) { return reference == nullptr; }
  // A value is never empty; only references are wired.
  template <class T>
  static bool IsEmpty(const T&) {
    return false;
  }

  std::vector<std::string>& names_;
  std::string prefix_;
};

}  // namespace velkor::platform
