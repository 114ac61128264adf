#include "platform/render/sky_box.h"

namespace velkor::platform {

Fog FogOf(SkyTheme theme) {
  switch (theme) {
    case SkyTheme::Ocean: return {{0.70f, 0.84f, 0.95f}, 150.0f, 1800.0f};
    case SkyTheme::Space: return {{0.06f, 0.03f, 0.12f}, 300.0f, 2500.0f};
    case SkyTheme::Cloud: return {{0.98f, 0.66f, 0.45f}, 120.0f, 1500.0f};
  }
  return {};
}

Vector3 ZenithColorOf(SkyTheme theme) {
  switch (theme) {
    case SkyTheme::Ocean: return {0.20f, 0.48f, 0.90f};
    case SkyTheme::Space: return {0.01f, 0.01f, 0.04f};
    case SkyTheme::Cloud: return {0.32f, 0.22f, 0.52f};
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
