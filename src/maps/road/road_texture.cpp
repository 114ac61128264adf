/*
 * Paints one repeat of the road surface into a square RGBA image on the CPU and keeps finished
 * images for reuse. Each texel averages nine sample points: PaintAt decides what covers a point,
 * and bare panel takes its shade from Hash and SeamAt. The colour channels hold the averaged
 * colour, and alpha holds the share of samples that hit paint. SharedRoadTexture looks a paint up
 * in its list first and runs BuildRoadTexture only when nothing matches.
 */
#include "maps/road/road_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "maps/road/road_mesh.h"

namespace velkor {
namespace {

using platform::Vector3;

constexpr int kTextureSize = 512;
constexpr float kLaneWidth = 12.0f;
constexpr float kPanelLength = 6.0f;
constexpr float kSeamWidth = 0.12f;
constexpr float kStripeWidth = 0.35f;
constexpr float kDashLength = 12.0f;  // of each kRoadTextureLength
constexpr float kEdgeLineInset = 0.5f;
constexpr float kEdgeLineWidth = 0.45f;
constexpr int kSubsamples = 3;  // per texel and axis, so painted edges are smooth

// Integer hash → 0 … 1, for a panel's shade and the grain.
float Hash(std::uint32_t x, std::uint32_t y) {
  // Unsigned arithmetic wraps, so the products may overflow, and the same pair gives the same
  // value on every run.
  std::uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

struct Layout {
  float width;
  int lanes;
  float laneWidth;
};

// What covers the point `across` (0 … width) and `along` (0 … kRoadTextureLength):
// 0 bare panel, 1 lane stripe, 2 edge line.
int PaintAt(const Layout& layout, float across, float along) {
  // Measuring from the nearer edge lets one test paint both lines: at width 40 they cover 0.5 to
  // 0.95 and 39.05 to 39.5.
  const float fromEdge = std::min(across, layout.width - across);
  if (fromEdge >= kEdgeLineInset && fromEdge < kEdgeLineInset + kEdgeLineWidth) return 2;
  if (along < kDashLength) {
    // Only borders between lanes get a stripe, so a road of one lane has none.
    for (int lane = 1; lane < layout.lanes; ++lane) {
      if (std::abs(across - layout.laneWidth * static_cast<float>(lane)) < 0.5f * kStripeWidth) return 1;
    }
  }
  return 0;
}

float SeamAt(const Layout& layout, float across, float along) {
  // The smaller of the remainder and its complement is the distance to the nearest border, so a
  // seam reaches 0.06 to either side of it.
  const float inLane = std::fmod(across, layout.laneWidth);
  const float inPanel = std::fmod(along, kPanelLength);
  const bool seam = std::min(inLane, layout.laneWidth - inLane) < 0.5f * kSeamWidth ||
                    std::min(inPanel, kPanelLength - inPanel) < 0.5f * kSeamWidth;
  return seam ? 1.0f : 0.0f;
}

}  // namespace

platform::Image2D BuildRoadTexture(const RoadPaint& paint) {
  // Whole lanes must fill the width: 40 / 12 rounds to 3 lanes of 13.33 each. A width below 6
  // would round to 0, so the maximum keeps one lane and the division below valid.
  Layout layout{paint.width, std::max(1, static_cast<int>(std::round(paint.width / kLaneWidth))), 0.0f};
  layout.laneWidth = paint.width / static_cast<float>(layout.lanes);
  platform::Image2D image;
  image.width = kTextureSize;
  image.height = kTextureSize;
  image.rgba.resize(static_cast<std::size_t>(kTextureSize) * kTextureSize * 4);
  const float texelAcross = paint.width / kTextureSize;
  const float texelAlong = kRoadTextureLength / kTextureSize;
  constexpr float kShare = 1.0f / (kSubsamples * kSubsamples);
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      Vector3 color(0.0f);
      float glow = 0.0f;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          // Samples lie at 1/6, 1/2 and 5/6 of the texel on each axis.
          const float across = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSubsamples) * texelAcross;
          const float along = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSubsamples) * texelAlong;
          switch (PaintAt(layout, across, along)) {
            case 1:
              color += paint.lanes * kShare;
              glow += kShare;
              break;
            case 2:
              color += paint.accent * kShare;
              glow += kShare;
              break;
            default: {
              const auto lane = static_cast<std::uint32_t>(across / layout.laneWidth);
              const auto panel = static_cast<std::uint32_t>(along / kPanelLength);
              // Gives 0.93 to 1.03 on a panel and 0.3 less on a seam.
              const float shade = 0.93f + 0.1f * Hash(lane, panel) - 0.3f * SeamAt(layout, across, along);
              color += paint.surface * (shade * kShare);
            }
          }
        }
      }
      // Grain of up to 3 percent either way, on the colour alone. The offset keeps x apart from
      // the small lane numbers hashed above.
      color *= 0.97f + 0.06f * Hash(static_cast<std::uint32_t>(x) + 7919u, static_cast<std::uint32_t>(y));
      std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(y) * kTextureSize + static_cast<std::size_t>(x)) * 4];
      for (int channel = 0; channel < 3; ++channel) {
        // Shade and grain can lift a bright colour above 1, which would not fit a byte; adding 0.5
        // rounds to the nearest step.
        texel[channel] = static_cast<std::uint8_t>(std::clamp(color[channel], 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      texel[3] = static_cast<std::uint8_t>(std::clamp(glow, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  image.version = 1;
  return image;
}

std::shared_ptr<const platform::Image2D> SharedRoadTexture(const RoadPaint& paint) {
  static std::vector<std::pair<RoadPaint, std::shared_ptr<const platform::Image2D>>> painted;
  const auto found = std::find_if(painted.begin(), painted.end(), [&](const auto& entry) { return entry.first == paint; });
  if (found != painted.end()) return found->second;
  // The list keeps a reference of its own, so an image outlives the roads that use it.
  return painted.emplace_back(paint, std::make_shared<const platform::Image2D>(BuildRoadTexture(paint))).second;
}

}  // namespace velkor
