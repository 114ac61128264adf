#pragma once

#include <array>
#include <cstddef>

#include "platform/core/draw_list_2d.h"

namespace velkor::platform {

// The frame-time overlay: one bar per recent frame, green up to 16.7 ms, red above,
// in the window's top left corner.
class FrameTimeGraph {
 public:
  static constexpr std::size_t kFrames = 120;

  void Record(float seconds);
  // Refills `list` with the bars.
  void Fill(DrawList2D& list) const;

 private:
  std::array<float, kFrames> seconds_{};
  std::size_t next_ = 0;
};

// Appends a solid rectangle in window pixels to the list as one untextured batch.
void AddRect(DrawList2D& list, float x, float y, float width, float height, std::uint32_t rgba);

}  // namespace velkor::platform
