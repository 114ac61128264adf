#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace velkor::platform {

class Component;

// The value an authored call passes to a method that takes one: nothing, or an int,
// float, bool or string.
using MethodArgument = std::variant<std::monostate, int, float, bool, std::string>;

enum class MethodParameter { None, Int, Float, Bool, String };

// Whether a method with that parameter can be called with the argument. A float
// parameter also takes an integer, as JSON writes 1 for 1.0.
bool Accepts(MethodParameter parameter, const MethodArgument& argument);
// "an integer", "a number", "true or false", "a string" or "no argument".
std::string_view Describe(MethodParameter parameter);

struct Method {
  std::string name;
  MethodParameter parameter = MethodParameter::None;
  std::function<void(Component&, const MethodArgument&)> call;
};

// The methods one component class declares in Methods(m), found by name. Built once
// per class; finding a name does not allocate.
class MethodTable {
 public:
  explicit MethodTable(std::string_view className) : className_(className) {}

  std::string_view className() const { return className_; }
  // nullptr when the class declares no method of that name.
  const Method* Find(std::string_view name) const;
  // The named method, which must take no argument; throws std::logic_error naming the
  // class and the method otherwise.
  const Method& RequireParameterless(std::string_view name) const;
  // Throws std::logic_error when the name is declared twice.
  void Add(Method method);

 private:
  std::string className_;
  std::vector<Method> methods_;  // sorted by name
};

// What `Methods(m)` of class T is given: each m("Name", &Class::Name) adds one entry.
// A method takes no parameter or one int, float, bool or string; its result is
// ignored. A derived class calls its base's Methods(m) first, as with Fields.
template <class T>
class MethodCollector {
 public:
  explicit MethodCollector(MethodTable& table) : table_(table) {}

  template <class R, class C>
  void operator()(std::string_view name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "a method of the class or of one of its bases");
    table_.Add({std::string(name), MethodParameter::None,
                [method](Component& component, const MethodArgument&) {
                  (static_cast<T&>(component).*method)();
                }});
  }

  template <class R, class C, class A>
  void operator()(std::string_view name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>, "a method of the class or of one of its bases");
    using Value = std::remove_cvref_t<A>;
    table_.Add({std::string(name), ParameterOf<Value>(),
                [method](Component& component, const MethodArgument& argument) {
                  (static_cast<T&>(component).*method)(ArgumentAs<Value>(argument));
                }});
  }

 private:
  template <class Value>
  static constexpr MethodParameter ParameterOf() {
    if constexpr (std::is_same_v<Value, int>) {
      return MethodParameter::Int;
    } else if constexpr (std::is_same_v<Value, float>) {
      return MethodParameter::Float;
    } else if constexpr (std::is_same_v<Value, bool>) {
      return MethodParameter::Bool;
    } else {
      static_assert(std::is_same_v<Value, std::string>,
                    "a method's parameter is an int, float, bool or std::string");
      return MethodParameter::String;
    }
  }

  template <class Value>
  static const Value& ArgumentAs(const MethodArgument& argument) {
    return std::get<Value>(argument);
  }

  template <class Value>
    requires std::is_same_v<Value, float>
  static float ArgumentAs(const MethodArgument& argument) {
    if (const int* whole = std::get_if<int>(&argument); whole != nullptr) {
      return static_cast<float>(*whole);
    }
    return std::get<float>(argument);
  }

  MethodTable& table_;
};

template <class T>
concept HasMethods = requires(T& value, MethodCollector<T>& collector) { value.Methods(collector); };

// The method table of class T, built on first use. `Methods` is called through an
// instance so that it may be declared like Fields, as a plain member template; it
// only names member functions and never reads the instance.
template <class T>
const MethodTable& MethodTableOf(T& instance) {
  static const MethodTable table = [&instance] {
    std::string_view className = typeid(T).name();
    if constexpr (requires { T::TypeName; }) className = T::TypeName;
    MethodTable built(className);
    if constexpr (HasMethods<T>) {
      MethodCollector<T> collector(built);
      instance.Methods(collector);
    }
    return built;
  }();
  return table;
}

}  // namespace velkor::platform
