#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace velkor::platform {

// Marks a kinematic mover: the object moves itself (no forces, no gravity) and the
// colliders on it and below it are swept from their previous pose to the new one
// after every fixed step, so contacts are never skipped at speed.
class Rigidbody final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Rigidbody";

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace velkor::platform
