#pragma once

#include <string_view>

#include "ui/frame_base.h"

namespace velkor {

// The settings panel: the music and effect volumes and the control type.
class SettingPanel : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::SettingPanel";
};

}  // namespace velkor
