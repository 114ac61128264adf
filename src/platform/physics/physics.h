#pragma once

#include <optional>

#include "platform/core/math.h"

namespace velkor::platform {

class Collider;

struct RaycastHit {
  float distance = 0.0f;
  Vector3 point{0.0f};
  // Faces the ray's origin.
  Vector3 normal{0.0f};
  // Valid within the calling code's current call only.
  Collider* collider = nullptr;
};

inline constexpr int kAllLayers = ~0;

// Queries of the collision world of the running engine.
class Physics {
 public:
  // The nearest collider whose layer is in `layerMask` (triggers too) along the ray,
  // within maxDistance; nothing for a zero direction or without a physics world.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask = kAllLayers);
  // Reads the pose of every collider again, for static colliders moved by code.
  static void SyncTransforms();
};

}  // namespace velkor::platform
