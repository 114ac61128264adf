#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class GameObject;
}  // namespace platform

// A banner of square chequers, `columns` × `rows` of them, `width` × `height`,
// centred on its object and facing both ways along z (a face for each side), in
// vertex colours alternating light and dark.
platform::MeshData BuildChequerBanner(float width, float height, int rows, platform::Vector3 light,
                                      platform::Vector3 dark);

// The arch over the finish line: two posts standing `span` apart (centre to centre)
// and a chequered banner across between them, its underside `height` above the
// ground. Laid out when it wakes, and again by Layout once the track builder has given
// it the road's width and the height a flying ship passes under. Drawn only.
class FinishArch final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::FinishArch";
  static constexpr bool RequiredAtLoad = true;

  // Posts whose meshes are one unit high and centred, so a post's height is its
  // scale; the banner's renderer is given its chequers in code.
  platform::Ref<platform::GameObject> leftPost;
  platform::Ref<platform::GameObject> rightPost;
  platform::Ref<platform::GameObject> banner;
  float span = 9.6f;
  float height = 5.4f;
  float bannerHeight = 1.6f;
  int rows = 2;
  platform::Vector3 lightColor{0.95f, 0.95f, 0.95f};
  platform::Vector3 darkColor{0.07f, 0.07f, 0.09f};

  template <class V>
  void Fields(V& v) {
    v("leftPost", leftPost, platform::Required);
    v("rightPost", rightPost, platform::Required);
    v("banner", banner, platform::Required);
    v("span", span);
    v("height", height);
    v("bannerHeight", bannerHeight);
    v("rows", rows);
    v("lightColor", lightColor);
    v("darkColor", darkColor);
  }

  void Awake() override { Layout(); }
  // Puts the posts at ±span / 2 reaching the banner's top, and the banner across them.
  void Layout();
};

}  // namespace velkor
