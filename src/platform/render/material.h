#pragma once

#include "platform/core/math.h"

namespace velkor::platform {

// A plain colour surface. Lit materials take the scene's directional light and
// ambient; unlit ones show their colour as is. The emission is added on top
// unlit, for glowing edges and lamps. Both are affected by the theme's fog.
struct Material {
  Vector3 color{0.8f, 0.8f, 0.8f};
  Vector3 emission{0.0f, 0.0f, 0.0f};
  bool lit = true;

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("emission", emission);
    v("lit", lit);
  }
};

}  // namespace velkor::platform
