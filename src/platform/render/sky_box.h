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

// A procedural sky: ocean (sea below a bright sky), space (stars and a nebula) or
// cloud (a cloud layer at sunset).
struct SkyMaterial {
  SkyTheme theme = SkyTheme::Ocean;

  template <class V>
  void Fields(V& v) {
    v("theme", theme);
  }
};

// Distance fog that blends far surfaces into the sky's horizon colour.
struct Fog {
  Vector3 color;
  float start = 0.0f;
  float end = 0.0f;
};

Fog FogOf(SkyTheme theme);
// The sky's colour straight above, which dominates the top of the picture.
Vector3 ZenithColorOf(SkyTheme theme);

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
