/*
 * Turns a ring of recent frame times into rectangles in a draw list. Record overwrites the oldest
 * slot, and Fill clears the list before adding the background, the budget line and the bars.
 */
#include "platform/render/frame_time_graph.h"

#include <algorithm>

namespace velkor::platform {

void AddRect(DrawList2D& list, float x, float y, float width, float height, std::uint32_t rgba) {
  // Indices count from the start of the list: with 4 vertices present the triangles are 4, 5, 6
  // and 4, 6, 7.
  const auto first = static_cast<std::uint32_t>(list.vertices.size());
  const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
  list.vertices.push_back({x, y, 0.0f, 0.0f, rgba});
  list.vertices.push_back({x + width, y, 1.0f, 0.0f, rgba});
  list.vertices.push_back({x + width, y + height, 1.0f, 1.0f, rgba});
  list.vertices.push_back({x, y + height, 0.0f, 1.0f, rgba});
  list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  // Joins the last batch only when that has no image and a clip width of 0.
  if (!list.batches.empty() && list.batches.back().image == nullptr &&
      list.batches.back().clip.width == 0.0f) {
    list.batches.back().indexCount += 6;
  } else {
    list.batches.push_back({nullptr, firstIndex, 6, {}});
  }
}

void FrameTimeGraph::Record(float seconds) {
  seconds_[next_] = seconds;
  next_ = (next_ + 1) % kFrames;
}

void FrameTimeGraph::Fill(DrawList2D& list) const {
  constexpr float kLeft = 8.0f;
  constexpr float kBase = 88.0f;
  constexpr float kBarWidth = 3.0f;
  constexpr float kPixelsPerMs = 2.4f;
  constexpr float kBudgetMs = 1000.0f / 60.0f;
  list.Clear();
  AddRect(list, kLeft - 4.0f, kBase - 84.0f, kFrames * kBarWidth + 8.0f, 88.0f, 0x00000099u);
  AddRect(list, kLeft, kBase - kBudgetMs * kPixelsPerMs, kFrames * kBarWidth, 1.0f, 0xFFFFFF88u);
  for (std::size_t i = 0; i < kFrames; ++i) {
    // next_ is the oldest slot, so time runs from left to right; slots not yet recorded hold 0 and
    // give bars without height.
    const float ms = seconds_[(next_ + i) % kFrames] * 1000.0f;
    // 20 ms gives 48 pixels; from about 33.3 ms on the bar stays at 80.
    const float height = std::min(ms * kPixelsPerMs, 80.0f);
    const std::uint32_t color = ms <= kBudgetMs ? 0x40E040FFu : 0xF04040FFu;
    AddRect(list, kLeft + static_cast<float>(i) * kBarWidth, kBase - height, kBarWidth - 1.0f,
            height, color);
  }
}

}  // namespace velkor::platform
