#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"

namespace velkor::platform {

enum class SkyTheme { Ocean, Space, Cloud };

template <>
struct EnumMembers<SkyTheme> {
  static constexpr std::array<std::pair<SkyTheme, std::string_view>, 3> values{{
      {SkyTheme::Ocean, "Ocean"},
      {SkyTheme::Space, "Space"},
      {SkyTheme::Cloud, "Cloud"},
  }};
};

// A procedural sky: ocean (a moving sea under a high sun), space (stars and a
// nebula) or cloud (a drifting cloud layer at sunset). The sea and the cloud layer
// are a plane at `surfaceHeight` in the world, so they stream past as the camera
// flies and meet the sky in the haze of the horizon.
struct SkyMaterial {
  SkyTheme theme = SkyTheme::Ocean;
  float surfaceHeight = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("theme", theme);
    v("surfaceHeight", surfaceHeight);
  }
};

// Distance fog that blends far surfaces into the sky's horizon colour.
struct Fog {
  Vector3 color;
  float start = 0.0f;
  float end = 0.0f;
};

// How a theme lights the scene: the direction towards its sun (also where the sky
// draws it), the sun's colour and the ambient light.
struct Lighting {
  Vector3 towardsSun;
  Vector3 color;
  Vector3 ambient;
};

// The fog's colour is the sky's colour at the horizon, so a far surface melts into
// the sky behind it.
Fog FogOf(SkyTheme theme);
// The sky's colour straight above, which dominates the top of the picture.
Vector3 ZenithColorOf(SkyTheme theme);
Lighting LightingOf(SkyTheme theme);

// The sky of the rendering camera. Disabling the component switches the sky off;
// the camera's background colour shows instead and there is no fog.
class SkyBox final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::SkyBox";

  SkyMaterial material;

  template <class V>
  void Fields(V& v) {
    v("material", material);
  }

  void OnEnable() override { Enabled().Add(*this); }
  void OnDisable() override { Enabled().Remove(*this); }

  // The first enabled sky box; nullptr when the sky is off.
  static SkyBox* Current();
  static EnabledList<SkyBox>& Enabled();
};

}  // namespace velkor::platform
