#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/blob_shadow.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

// Keeps the ship's shadow on the ground straight below it, so its height reads at a
// glance: each frame it casts a ray along the ship's down axis at the ship's ground
// layers and lays the shadow where the ray meets the road, wider, fainter and with
// less glow the higher the ship flies, and gone when no ground is within `reach`.
// Nothing is cast while no system draws frames (headless runs).
class HoverShadow final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::HoverShadow";

  platform::Ref<platform::BlobShadow> shadow;
  // Units below the ship within which the shadow shows.
  float reach = 60.0f;
  // The shadow on the ground right under the ship; at `reach` it is `spread` times
  // as wide and fades out.
  float radius = 3.5f;
  float darkness = 0.55f;
  platform::Vector3 glow{0.0f, 0.0f, 0.0f};
  float spread = 2.0f;

  template <class V>
  void Fields(V& v) {
    v("shadow", shadow, platform::Required);
    v("reach", reach);
    v("radius", radius);
    v("darkness", darkness);
    v("glow", glow);
    v("spread", spread);
  }

  void LateUpdate() override;
};

}  // namespace velkor
