#pragma once

#include <memory>

#include "platform/core/math.h"

namespace velkor::platform {

struct Image2D;

// A surface of one colour, optionally textured. Lit materials take the scene's
// directional light and ambient; unlit ones show their colour as is. The emission is
// added on top unlit, for glowing edges and lamps. Fogged materials fade into the
// theme's horizon colour with distance; far scenery outside the fog (planets) is not.
// A decal lies on another surface (road markings) and is drawn a little towards the
// eye so the two never flicker. Below an opacity of 1 the surface is translucent: it
// is drawn after the opaque world and the sky, only its nearest faces, over what lies
// behind it.
struct Material {
  Vector3 color{0.8f, 0.8f, 0.8f};
  Vector3 emission{0.0f, 0.0f, 0.0f};
  bool lit = true;
  bool fog = true;
  bool decal = false;
  float opacity = 1.0f;
  // Set by code (the road's generated surface): the texture's colour multiplies the
  // material's, and its alpha is how much of the texel glows (shown at full colour
  // whatever the light). Drawn mipmapped and anisotropically filtered, repeating.
  std::shared_ptr<const Image2D> texture = nullptr;

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("emission", emission);
    v("lit", lit);
    v("fog", fog);
    v("decal", decal);
    v("opacity", opacity);
  }
};

}  // namespace velkor::platform
