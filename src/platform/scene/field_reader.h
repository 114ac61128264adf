#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/scene/data_error.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/scene/interface_ref.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/method_table.h"
#include "platform/scene/ref.h"

namespace velkor::platform {

class Template;
using TemplateRef = std::shared_ptr<Template>;

// What a field reader needs from the loader: where the data came from, other
// templates by name, layer names, and objects by path for references.
class DataContext {
 public:
  virtual ~DataContext() = default;
  virtual const std::string& File() const = 0;
  virtual TemplateRef LoadTemplate(std::string_view name, const std::string& jsonPath) = 0;
  virtual int LayerByName(std::string_view name, const std::string& jsonPath) const = 0;
  // The object a reference path names, nullptr when none.
  virtual GameObject* FindByPath(std::string_view path) const = 0;
  // The error line's text for a key that names no field.
  virtual std::string_view UnknownKey() const { return "unknown field"; }

  [[noreturn]] void Fail(const std::string& jsonPath, std::string_view expected) const {
    throw DataError(fmt::format("{}: {}: {}", File(), jsonPath.empty() ? "/" : jsonPath,
                                expected));
  }
};

// A struct with Fields that checks what its references name once they are set, and
// refuses the file through context.Fail.
template <class T>
concept ChecksReferences = requires(const T& value, const DataContext& context,
                                    const std::string& path) {
  value.CheckReferences(context, path);
};

// What a record's checks after reading fail through, at a path below the record:
//   void Validate(const FieldCheck& check) const {
//     if (!(width > 0.0f)) check.Fail("width", "expected a width above 0");
//   }
class FieldCheck {
 public:
  FieldCheck(const DataContext& context, const std::string& path) : context_(context), path_(path) {}

  // `field` is relative to the record ("width", "points/3/position"); "" is the record.
  [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
    context_.Fail(field.empty() ? path_ : fmt::format("{}/{}", path_, field), what);
  }

 private:
  const DataContext& context_;
  const std::string& path_;
};

// A field that is wired to objects or templates rather than given a value.
template <class T>
struct IsReferenceField : std::false_type {};
template <class T>
struct IsReferenceField<Ref<T>> : std::true_type {};
template <class T>
struct IsReferenceField<InterfaceRef<T>> : std::true_type {};
template <>
struct IsReferenceField<TemplateRef> : std::true_type {};
template <class T>
struct IsReferenceField<std::vector<T>> : IsReferenceField<T> {};

// Every number a data file gives for a real-valued field lies within this: no length,
// speed, time or frequency of a game comes near it, and beyond it the maths of
// placing, meshing and colliding loses the precision it needs (or overflows).
inline constexpr double kMaxDataNumber = 1e6;
inline constexpr std::string_view kSaneNumber = "a number from -1000000 to 1000000";

template <class T>
concept HasValidate = requires(const T& record, const FieldCheck& check) { record.Validate(check); };

// Applies one JSON object to the fields a class declares in Fields(v). Two passes:
// Values reads everything but references; References sets only the references, once
// the objects they name exist.
class FieldReader {
 public:
  enum class Pass { Values, References };

  FieldReader(const nlohmann::json& object, DataContext& context, std::string path, Pass pass)
      : object_(object), context_(context), path_(std::move(path)), pass_(pass) {}

  // Reads every field `record` declares. In the values pass it then fails on a key that
  // names no field (but `reservedKeys`, which the caller reads itself), so a misspelt
  // field is never silently ignored, and runs the record's Validate if it has one; in
  // the references pass it runs the record's CheckReferences.
  template <class T>
  void ReadRecord(T& record, std::initializer_list<std::string_view> reservedKeys = {}) {
    if constexpr (HasFields<T>) record.Fields(*this);
    if (!Values()) {
      if constexpr (ChecksReferences<T>) record.CheckReferences(context_, path_);
      return;
    }
    RejectUnknownKeys(record, reservedKeys);
    if constexpr (HasValidate<T>) record.Validate(FieldCheck(context_, path_));
  }

  // One field. A required one that is not a reference must be given ("missing");
  // required references are the wiring check's (wiring_check.h).
  template <class F>
  void operator()(const char* name, F& field, FieldRule rule = FieldRule::Optional) {
    const auto found = object_.find(name);
    if (found == object_.end()) {
      if constexpr (!IsReferenceField<F>::value) {
        if (rule == FieldRule::Required && Values()) context_.Fail(path_ + "/" + name, "missing");
      }
      return;
    }
    ++matched_;
    Read(*found, field, At{path_, name});
  }

  bool sawReference() const { return sawReference_; }

 private:
  // Where a value is: its parent's path and its key or index. The text is made only
  // for an error or a nested record.
  struct At {
    const std::string& parent;
    std::string_view key;
    std::size_t index = 0;

    std::string Path() const {
      return key.empty() ? fmt::format("{}/{}", parent, index) : fmt::format("{}/{}", parent, key);
    }
  };

  // Does the record declare a field of this name?
  struct NameFinder {
    std::string_view key;
    bool found = false;
    template <class F>
    void operator()(const char* name, F&, FieldRule = FieldRule::Optional) {
      found = found || key == name;
    }
  };

  template <class T>
  void RejectUnknownKeys(T& record, std::initializer_list<std::string_view> reservedKeys) const {
    std::size_t known = matched_;
    for (std::string_view reserved : reservedKeys) known += object_.contains(reserved) ? 1 : 0;
    if (known == object_.size()) return;
    for (const auto& [key, value] : object_.items()) {
      bool reserved = false;
      for (std::string_view name : reservedKeys) reserved = reserved || key == name;
      if (reserved) continue;
      NameFinder finder{key};
      if constexpr (HasFields<T>) record.Fields(finder);
      if (!finder.found) context_.Fail(path_ + "/" + key, context_.UnknownKey());
    }
  }

  [[noreturn]] void Expected(const At& at, std::string_view what) const {
    context_.Fail(at.Path(), fmt::format("expected {}", what));
  }

  bool Values() const { return pass_ == Pass::Values; }

  void Read(const nlohmann::json& value, bool& field, const At& at) {
    if (!Values()) return;
    if (!value.is_boolean()) Expected(at, "true or false");
    field = value.get<bool>();
  }

  template <class F>
    requires(std::is_integral_v<F> && !std::is_same_v<F, bool>)
  void Read(const nlohmann::json& value, F& field, const At& at) {
    if (!Values()) return;
    field = Integer<F>(value, at);
  }

  template <class F>
    requires std::is_floating_point_v<F>
  void Read(const nlohmann::json& value, F& field, const At& at) {
    if (!Values()) return;
    field = Number<F>(value, at);
  }

  void Read(const nlohmann::json& value, std::string& field, const At& at) {
    if (!Values()) return;
    if (!value.is_string()) Expected(at, "a string");
    field = value.get<std::string>();
  }

  // Members by name when the enumeration has names (a number must then name a member
  // too), else by number. EnumMembers<E>::expected, when given, says what a bad value
  // should have been ("a key name").
  template <class F>
    requires std::is_enum_v<F>
  void Read(const nlohmann::json& value, F& field, const At& at) {
    if (!Values()) return;
    if constexpr (NamedEnum<F>) {
      std::optional<F> member;
      if (value.is_string()) {
        member = ParseEnum<F>(value.get<std::string>());
      } else if (IsInteger<std::underlying_type_t<F>>(value)) {
        const auto number = static_cast<F>(value.get<std::underlying_type_t<F>>());
        if (!EnumName(number).empty()) member = number;
      }
      if (!member) {
        if constexpr (requires { EnumMembers<F>::expected; }) Expected(at, EnumMembers<F>::expected);
        Expected(at, value.is_string() ? "a member name of the enumeration" : "an enumeration member");
      }
      field = *member;
    } else {
      if (!IsInteger<std::underlying_type_t<F>>(value)) Expected(at, "an enumeration member");
      field = static_cast<F>(value.get<std::underlying_type_t<F>>());
    }
  }

  void Read(const nlohmann::json& value, Vector3& field, const At& at) {
    if (!Values()) return;
    field = ReadVector3(value, at);
  }

  void Read(const nlohmann::json& value, Vector2& field, const At& at) {
    if (!Values()) return;
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      Expected(at, "[x, y]");
    }
    if (!IsFloat(value[0]) || !IsFloat(value[1])) Expected(at, "[x, y], each from -1000000 to 1000000");
    field = Vector2(value[0].get<float>(), value[1].get<float>());
  }

  // Rotations are authored as Euler angles in degrees.
  void Read(const nlohmann::json& value, Quaternion& field, const At& at) {
    if (!Values()) return;
    field = Euler(ReadVector3(value, at));
  }

  // Layer names of project.json, or layer numbers 0 … 31.
  void Read(const nlohmann::json& value, LayerMask& field, const At& at) {
    if (!Values()) return;
    if (!value.is_array()) Expected(at, "an array of layer names");
    LayerMask mask;
    const std::string path = at.Path();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const At item{path, {}, i};
      const nlohmann::json& layer = value[i];
      int number = -1;
      if (layer.is_string()) {
        number = context_.LayerByName(layer.get<std::string>(), item.Path());
      } else if (IsInteger<int>(layer)) {
        number = layer.get<int>();
      }
      if (number < 0 || number >= LayerMask::kLayerCount) Expected(item, "a layer name or number 0 … 31");
      mask.value |= 1 << number;
    }
    field = mask;
  }

  void Read(const nlohmann::json& value, TemplateRef& field, const At& at) {
    if (!Values()) return;
    if (value.is_null()) {
      field = nullptr;
      return;
    }
    if (!value.is_object() || !value.contains("template") || !value["template"].is_string()) {
      Expected(at, "{\"template\": \"name\"} or null");
    }
    field = context_.LoadTemplate(value["template"].get<std::string>(), at.Path());
  }

  // An argument for a method: its type is checked against the method's once the
  // method is known.
  void Read(const nlohmann::json& value, MethodArgument& field, const At& at) {
    if (!Values()) return;
    if (value.is_boolean()) {
      field = value.get<bool>();
    } else if (value.is_number_integer()) {
      field = Integer<int>(value, at);
    } else if (value.is_number()) {
      field = Number<float>(value, at);
    } else if (value.is_string()) {
      field = value.get<std::string>();
    } else {
      Expected(at, "a number, true or false, or a string");
    }
  }

  template <class T>
  void Read(const nlohmann::json& value, Ref<T>& field, const At& at) {
    if (value.is_null()) {
      field = nullptr;
      return;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
      Expected(at, "{\"ref\": \"path/of/object\"} or null");
    }
    sawReference_ = true;
    if (Values()) return;
    const std::string target = value["ref"].get<std::string>();
    GameObject* object = context_.FindByPath(target);
    if (object == nullptr) {
      context_.Fail(at.Path(), fmt::format("reference \"{}\" names no object", target));
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      field = object;
    } else {
      T* component = object->GetComponent<T>();
      if (component == nullptr) {
        context_.Fail(at.Path(), fmt::format("object \"{}\" has no component of the referenced type",
                                             target));
      }
      field = component;
    }
  }

  // A component of the object that implements the interface.
  template <class Interface>
  void Read(const nlohmann::json& value, InterfaceRef<Interface>& field, const At& at) {
    Ref<Component> component;
    Read(value, component, at);
    if (Values() || !component) {
      field = nullptr;
      return;
    }
    field = InterfaceOf<Interface>(component->gameObject());
    if (field) return;
    context_.Fail(at.Path(), fmt::format("object \"{}\" has no component of the referenced kind",
                                         value["ref"].get<std::string>()));
  }

  template <class T>
  void Read(const nlohmann::json& value, std::vector<T>& field, const At& at) {
    if (!value.is_array()) Expected(at, "an array");
    if (Values()) field.resize(value.size());
    if (field.size() != value.size()) return;
    const std::string path = at.Path();
    for (std::size_t i = 0; i < value.size(); ++i) Read(value[i], field[i], At{path, {}, i});
  }

  // An object of name to value: {"kick": {...}, "bass": {...}}.
  template <class T>
  void Read(const nlohmann::json& value, std::map<std::string, T>& field, const At& at) {
    if (!value.is_object()) Expected(at, "an object");
    const std::string path = at.Path();
    for (const auto& [key, item] : value.items()) {
      if (!Values() && !field.contains(key)) continue;
      Read(item, field[key], At{path, key});
    }
  }

  // A field that may be left out: empty when absent or null.
  template <class T>
  void Read(const nlohmann::json& value, std::optional<T>& field, const At& at) {
    if (value.is_null()) {
      if (Values()) field.reset();
      return;
    }
    if (!field) {
      if (!Values()) return;
      field.emplace();
    }
    Read(value, *field, at);
  }

  // One of several kinds of value, told apart by the JSON type: a pattern name or
  // {"pattern": …, "transpose": …}.
  template <class... T>
  void Read(const nlohmann::json& value, std::variant<T...>& field, const At& at) {
    if (!Values()) {
      std::visit([&](auto& held) { Read(value, held, at); }, field);
      return;
    }
    const bool read = (ReadIfFits<T>(value, field, at) || ...);
    if (!read) {
      std::string kinds;
      ((kinds += (kinds.empty() ? "" : " or ") + std::string(KindOf<T>())), ...);
      Expected(at, kinds);
    }
  }

  template <class T, class V>
  bool ReadIfFits(const nlohmann::json& value, V& field, const At& at) {
    if (!Fits<T>(value)) return false;
    Read(value, field.template emplace<T>(), at);
    return true;
  }

  template <class T>
  static bool Fits(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, std::string>) return value.is_string();
    else if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
    else if constexpr (std::is_integral_v<T>) return value.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) return value.is_number();
    else if constexpr (HasFields<T>) return value.is_object();
    else static_assert(HasFields<T>, "a variant field holds strings, numbers, booleans or records");
  }

  template <class T>
  static std::string_view KindOf() {
    if constexpr (std::is_same_v<T, std::string>) return "a string";
    else if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_integral_v<T>) return "an integer";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else return "an object";
  }

  template <class T>
    requires HasFields<T>
  void Read(const nlohmann::json& value, T& field, const At& at) {
    if (!value.is_object()) Expected(at, "an object");
    FieldReader nested(value, context_, at.Path(), pass_);
    nested.ReadRecord(field);
    sawReference_ = sawReference_ || nested.sawReference_;
  }

  // Whether the value is an integer that F holds: a larger one would wrap.
  template <class F>
  static bool IsInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return std::in_range<F>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<F>(value.get<std::int64_t>());
  }

  template <class F>
  F Integer(const nlohmann::json& value, const At& at) const {
    if (!value.is_number_integer()) Expected(at, "an integer");
    if (!IsInteger<F>(value)) {
      Expected(at, fmt::format("an integer from {} to {}", std::numeric_limits<F>::min(), std::numeric_limits<F>::max()));
    }
    return value.get<F>();
  }

  // Whether the value is a number within ±kMaxDataNumber.
  static bool IsFloat(const nlohmann::json& value) {
    return value.is_number() && std::abs(value.get<double>()) <= kMaxDataNumber;
  }

  template <class F>
  F Number(const nlohmann::json& value, const At& at) const {
    if (!value.is_number()) Expected(at, "a number");
    if (!IsFloat(value)) Expected(at, kSaneNumber);
    return value.get<F>();
  }

  Vector3 ReadVector3(const nlohmann::json& value, const At& at) const {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      Expected(at, "[x, y, z]");
    }
    if (!IsFloat(value[0]) || !IsFloat(value[1]) || !IsFloat(value[2])) {
      Expected(at, "[x, y, z], each from -1000000 to 1000000");
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  }

  const nlohmann::json& object_;
  DataContext& context_;
  std::string path_;
  Pass pass_;
  std::size_t matched_ = 0;
  bool sawReference_ = false;
};

}  // namespace velkor::platform
