#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/method_table.h"
#include "platform/scene/type_name.h"
#include "platform/scene/wiring_check.h"

namespace velkor::platform {

// What the engine knows of one component class: its names, how to make, copy and
// read it from data. A class is registered once, with its full name (namespace
// included) in a public `static constexpr std::string_view TypeName`; data files
// name it by the part after the last "::".
//
// A class whose required references all come from its data file (a ship's parts in
// its template) declares `static constexpr bool RequiredAtLoad = true;`: a file that
// leaves one of them empty then fails to load.
struct ComponentType {
  std::string name;
  std::string fullName;
  HookMask hooks = 0;
  bool requiredAtLoad = false;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  // Applies the data of one component entry; returns whether it holds references.
  std::function<bool(Component&, const nlohmann::json&, DataContext&, const std::string&,
                     FieldReader::Pass)>
      read;
  // Names the required references the component leaves empty (UnwiredFields).
  std::function<void(Component&, std::vector<std::string>&)> unwired;
};

class ComponentRegistry {
 public:
  template <class T>
  void Register() {
    ComponentType type;
    type.fullName = std::string(T::TypeName);
    type.name = std::string(ShortTypeName<T>());
    type.hooks = HooksOf<T>();
    if constexpr (requires { T::RequiredAtLoad; }) type.requiredAtLoad = T::RequiredAtLoad;
    type.create = [] {
      auto made = std::make_unique<T>();
      made->methods_ = &MethodTableOf(*made);
      return std::unique_ptr<Component>(std::move(made));
    };
    type.clone = [](const Component& prototype) {
      return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(prototype)));
    };
    type.read = [](Component& component, const nlohmann::json& data, DataContext& context,
                   const std::string& path, FieldReader::Pass pass) {
      FieldReader reader(data, context, path, pass);
      reader.ReadRecord(static_cast<T&>(component), {"type"});
      return reader.sawReference();
    };
    type.unwired = [](Component& component, std::vector<std::string>& names) {
      if constexpr (HasFields<T>) {
        UnwiredFields visitor(names);
        static_cast<T&>(component).Fields(visitor);
      }
    };
    Add(std::move(type));
  }

  // nullptr for a name that was never registered.
  const ComponentType* Find(std::string_view name) const;

  // A new component of the type with its construction defaults, or a copy of a
  // prototype's fields.
  static std::unique_ptr<Component> Create(const ComponentType& type);
  static std::unique_ptr<Component> Clone(const Component& prototype);

 private:
  void Add(ComponentType type);

  std::unordered_map<std::string, ComponentType> types_;
};

}  // namespace velkor::platform
