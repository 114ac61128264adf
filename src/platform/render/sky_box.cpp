#include "platform/render/sky_box.h"

#include <glm/geometric.hpp>

namespace velkor::platform {

Fog FogOf(SkyTheme theme) {
  switch (theme) {
    case SkyTheme::Ocean: return {{0.70f, 0.84f, 0.95f}, 300.0f, 2000.0f};
    // Space has no horizon: the fog is the starfield's mean colour, a dark violet
    // (the nebula over the near-black between the stars), never a grey.
    case SkyTheme::Space: return {{0.05f, 0.03f, 0.10f}, 300.0f, 2500.0f};
    case SkyTheme::Cloud: return {{0.98f, 0.66f, 0.45f}, 120.0f, 1500.0f};
  }
  return {};
}

Vector3 ZenithColorOf(SkyTheme theme) {
  switch (theme) {
    case SkyTheme::Ocean: return {0.20f, 0.48f, 0.90f};
    case SkyTheme::Space: return {0.012f, 0.01f, 0.035f};
    case SkyTheme::Cloud: return {0.32f, 0.22f, 0.52f};
  }
  return {};
}

Lighting LightingOf(SkyTheme theme) {
  switch (theme) {
    case SkyTheme::Ocean:
      return {glm::normalize(Vector3(0.25f, 0.8f, 0.55f)), {0.72f, 0.7f, 0.65f}, {0.42f, 0.47f, 0.55f}};
    case SkyTheme::Space:
      return {glm::normalize(Vector3(-0.45f, 0.7f, 0.45f)), {0.7f, 0.75f, 0.9f}, {0.26f, 0.22f, 0.36f}};
    case SkyTheme::Cloud:
      return {glm::normalize(Vector3(-0.2f, 0.28f, 1.0f)), {0.9f, 0.66f, 0.45f}, {0.62f, 0.5f, 0.58f}};
  }
  return {};
}

SkyBox* SkyBox::Current() {
  const auto& enabled = Enabled().items();
  return enabled.empty() ? nullptr : enabled.front();
}

EnabledList<SkyBox>& SkyBox::Enabled() {
  static EnabledList<SkyBox> list;
  return list;
}

}  // namespace velkor::platform
