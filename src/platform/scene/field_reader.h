#pragma once

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/scene/data_error.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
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

// Applies one JSON object to the fields a class declares in Fields(v). Two passes:
// Values reads everything but references; References sets only the references, once
// the objects they name exist.
class FieldReader {
 public:
  enum class Pass { Values, References };

  FieldReader(const nlohmann::json& object, DataContext& context, std::string path, Pass pass)
      : object_(object), context_(context), path_(std::move(path)), pass_(pass) {}

  template <class F>
  void operator()(const char* name, F& field, FieldRule /*rule*/ = FieldRule::Optional) {
    const auto found = object_.find(name);
    if (found == object_.end()) return;
    ++matched_;
    Read(*found, field, path_ + "/" + name);
  }

  // Fails on keys that name no field (a misspelt field is never silently ignored).
  void CheckAllUsed(std::initializer_list<std::string_view> reservedKeys) const {
    if (matched_ == object_.size()) return;
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (std::string_view reserved : reservedKeys) known = known || key == reserved;
      if (!known && !declared_.contains(key)) context_.Fail(path_ + "/" + key, "unknown field");
    }
  }

  // Collects the declared names, for the unknown-field check.
  template <class T>
  void CollectNames(T& target) {
    NameCollector collector{declared_};
    target.Fields(collector);
  }

  bool sawReference() const { return sawReference_; }

 private:
  struct NameCollector {
    nlohmann::json& names;
    template <class F>
    void operator()(const char* name, F&, FieldRule = FieldRule::Optional) { names[name] = true; }
  };

  [[noreturn]] void Expected(const std::string& path, std::string_view what) const {
    context_.Fail(path, fmt::format("expected {}", what));
  }

  bool Values() const { return pass_ == Pass::Values; }

  void Read(const nlohmann::json& value, bool& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_boolean()) Expected(path, "true or false");
    field = value.get<bool>();
  }

  template <class F>
    requires(std::is_integral_v<F> && !std::is_same_v<F, bool>)
  void Read(const nlohmann::json& value, F& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_number_integer()) Expected(path, "an integer");
    field = value.get<F>();
  }

  template <class F>
    requires std::is_floating_point_v<F>
  void Read(const nlohmann::json& value, F& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_number()) Expected(path, "a number");
    field = value.get<F>();
  }

  void Read(const nlohmann::json& value, std::string& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_string()) Expected(path, "a string");
    field = value.get<std::string>();
  }

  template <class F>
    requires std::is_enum_v<F>
  void Read(const nlohmann::json& value, F& field, const std::string& path) {
    if (!Values()) return;
    if constexpr (NamedEnum<F>) {
      if (value.is_string()) {
        const auto parsed = ParseEnum<F>(value.get<std::string>());
        if (!parsed) Expected(path, "a member name of the enumeration");
        field = *parsed;
        return;
      }
    }
    if (!value.is_number_integer()) Expected(path, "an enumeration member");
    field = static_cast<F>(value.get<std::underlying_type_t<F>>());
  }

  void Read(const nlohmann::json& value, Vector3& field, const std::string& path) {
    if (!Values()) return;
    field = ReadVector3(value, path);
  }

  void Read(const nlohmann::json& value, Vector2& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
        !value[1].is_number()) {
      Expected(path, "[x, y]");
    }
    field = Vector2(value[0].get<float>(), value[1].get<float>());
  }

  // Rotations are authored as Euler angles in degrees.
  void Read(const nlohmann::json& value, Quaternion& field, const std::string& path) {
    if (!Values()) return;
    field = Euler(ReadVector3(value, path));
  }

  // Layer names of project.json, or layer numbers 0 … 31.
  void Read(const nlohmann::json& value, LayerMask& field, const std::string& path) {
    if (!Values()) return;
    if (!value.is_array()) Expected(path, "an array of layer names");
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string itemPath = fmt::format("{}/{}", path, i);
      const nlohmann::json& layer = value[i];
      int number = -1;
      if (layer.is_string()) {
        number = context_.LayerByName(layer.get<std::string>(), itemPath);
      } else if (layer.is_number_integer()) {
        number = layer.get<int>();
      }
      if (number < 0 || number >= LayerMask::kLayerCount) Expected(itemPath, "a layer name or number 0 … 31");
      mask.value |= 1 << number;
    }
    field = mask;
  }

  void Read(const nlohmann::json& value, TemplateRef& field, const std::string& path) {
    if (!Values()) return;
    if (value.is_null()) {
      field = nullptr;
      return;
    }
    if (!value.is_object() || !value.contains("template") || !value["template"].is_string()) {
      Expected(path, "{\"template\": \"name\"} or null");
    }
    field = context_.LoadTemplate(value["template"].get<std::string>(), path);
  }

  // An argument for a method: its type is checked against the method's once the
  // method is known.
  void Read(const nlohmann::json& value, MethodArgument& field, const std::string& path) {
    if (!Values()) return;
    if (value.is_boolean()) {
      field = value.get<bool>();
    } else if (value.is_number_integer()) {
      field = value.get<int>();
    } else if (value.is_number()) {
      field = value.get<float>();
    } else if (value.is_string()) {
      field = value.get<std::string>();
    } else {
      Expected(path, "a number, true or false, or a string");
    }
  }

  template <class T>
  void Read(const nlohmann::json& value, Ref<T>& field, const std::string& path) {
    if (value.is_null()) {
      field = nullptr;
      return;
    }
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
      Expected(path, "{\"ref\": \"path/of/object\"} or null");
    }
    sawReference_ = true;
    if (Values()) return;
    const std::string target = value["ref"].get<std::string>();
    GameObject* object = context_.FindByPath(target);
    if (object == nullptr) {
      context_.Fail(path, fmt::format("reference \"{}\" names no object", target));
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      field = object;
    } else {
      T* component = object->GetComponent<T>();
      if (component == nullptr) {
        context_.Fail(path, fmt::format("object \"{}\" has no component of the referenced type",
                                        target));
      }
      field = component;
    }
  }

  template <class T>
  void Read(const nlohmann::json& value, std::vector<T>& field, const std::string& path) {
    if (!value.is_array()) Expected(path, "an array");
    if (Values()) field.resize(value.size());
    if (field.size() != value.size()) return;
    for (std::size_t i = 0; i < value.size(); ++i) {
      Read(value[i], field[i], fmt::format("{}/{}", path, i));
    }
  }

  template <class T>
    requires HasFields<T>
  void Read(const nlohmann::json& value, T& field, const std::string& path) {
    if (!value.is_object()) Expected(path, "an object");
    FieldReader nested(value, context_, path, pass_);
    field.Fields(nested);
    if (Values()) {
      nested.CollectNames(field);
      nested.CheckAllUsed({});
    } else if constexpr (ChecksReferences<T>) {
      field.CheckReferences(context_, path);
    }
    sawReference_ = sawReference_ || nested.sawReference_;
  }

  Vector3 ReadVector3(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() ||
        !value[1].is_number() || !value[2].is_number()) {
      Expected(path, "[x, y, z]");
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  }

  const nlohmann::json& object_;
  DataContext& context_;
  std::string path_;
  Pass pass_;
  std::size_t matched_ = 0;
  bool sawReference_ = false;
  nlohmann::json declared_ = nlohmann::json::object();
};

}  // namespace velkor::platform
