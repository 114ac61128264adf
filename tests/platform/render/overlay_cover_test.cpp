/*
 * Checks when the 2D overlay is taken to hide the whole scene behind it. Each case builds a small
 * draw list by hand and compares the answer for a 1280 × 720 window. The quad's extent, corner
 * alpha, sampled texels, clip rectangle and shape each get a case that must turn the answer to no.
 */
#include "platform/render/overlay_cover.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/draw_list_2d.h"

namespace velkor::testing {
namespace {

using platform::DrawList2D;
using platform::Image2D;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A 4 × 1 image: the left half opaque white, the right half transparent.
Image2D HalfClearImage() {
  // Texel centres lie at u = 0.125, 0.375, 0.625 and 0.875. So u = 0.25 falls between two opaque
  // texels, 0.875 on a transparent one, and 0.5 midway between an opaque and a transparent one,
  // where filtering mixes them.
  return Image2D{
      .width = 4, .height = 1, .rgba = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 0}};
}

struct QuadCase {
  const char* name;
  float left, top, right, bottom;
  float u;  // one texture coordinate for all corners, v = 0.25
  // Alpha is the lowest byte: 0x102030FF is opaque, while 0x000000FE has alpha 254 and already
  // lets a little of the scene through.
  std::uint32_t rgba;
  bool clipped;
  bool covers;
};

DrawList2D OneQuad(const QuadCase& quad, const Image2D* image) {
  DrawList2D list;
  list.vertices = {{quad.left, quad.top, quad.u, 0.25f, quad.rgba},
                   {quad.right, quad.top, quad.u, 0.25f, quad.rgba},
                   {quad.right, quad.bottom, quad.u, 0.25f, quad.rgba},
                   {quad.left, quad.bottom, quad.u, 0.25f, quad.rgba}};
  list.indices = {0, 1, 2, 0, 2, 3};
  // A default ClipRect means no clipping; the other one confines the quad to a 100 × 100 corner of
  // the window.
  list.batches.push_back({image, 0, 6, quad.clipped ? platform::ClipRect{0, 0, 100, 100} : platform::ClipRect{}});
  return list;
}

TEST(OverlayCoverTest, OnlyAnOpaqueUnclippedQuadOverTheWholeWindowHidesTheScene) {
  const Image2D image = HalfClearImage();
  // Each case that must not cover differs from the first one in a single property, so a wrong
  // answer points at the rule that failed.
  const QuadCase cases[] = {
      {"opaque full window", 0, 0, kWidth, kHeight, 0.25f, 0x000000FFu, false, true},
      {"reaching past the edges", -10, -10, kWidth + 10, kHeight + 10, 0.25f, 0x102030FFu, false, true},
      {"one pixel short", 0, 0, kWidth - 1, kHeight, 0.25f, 0x000000FFu, false, false},
      {"corner alpha below full", 0, 0, kWidth, kHeight, 0.25f, 0x000000FEu, false, false},
      {"transparent texels", 0, 0, kWidth, kHeight, 0.875f, 0x000000FFu, false, false},
      {"filtered with a transparent neighbour", 0, 0, kWidth, kHeight, 0.5f, 0x000000FFu, false, false},
      {"clipped", 0, 0, kWidth, kHeight, 0.25f, 0x000000FFu, true, false},
  };
  for (const QuadCase& quad : cases) {
    SCOPED_TRACE(quad.name);
    EXPECT_EQ(platform::OverlayCoversWindow(OneQuad(quad, &image), kWidth, kHeight), quad.covers);
  }
}

TEST(OverlayCoverTest, APlainColourQuadAfterOtherTrianglesCounts) {
  DrawList2D list = OneQuad({"plain", 0, 0, kWidth, kHeight, 0.0f, 0x000000FFu, false, true}, nullptr);
  // A lone triangle in front shifts the quad off a multiple of six indices.
  list.vertices.insert(list.vertices.begin(),
                       {{0, 0, 0, 0, 0xFFFFFFFFu}, {5, 0, 0, 0, 0xFFFFFFFFu}, {0, 5, 0, 0, 0xFFFFFFFFu}});
  // The three inserted vertices push the quad's corners from 0-3 to 3-6, so its indices move up by
  // three as well. The quad now starts at index 3, and the batch has to count all 9 indices to
  // include its second triangle.
  list.indices = {0, 1, 2, 3, 4, 5, 3, 5, 6};
  list.batches.front().indexCount = 9;
  EXPECT_TRUE(platform::OverlayCoversWindow(list, kWidth, kHeight));

  // A quad whose corners are skewed is no rectangle, even spanning the window.
  list.vertices[4].x = kWidth + 50;
  // The right edge now slants from (1330, 0) to (1230, 770). The corners' bounding box still
  // contains the window, but at y = 720 the edge is at about x = 1236, which leaves the window's
  // lower right corner bare.
  list.vertices[5].y = kHeight + 50;
  list.vertices[5].x = kWidth - 50;
  EXPECT_FALSE(platform::OverlayCoversWindow(list, kWidth, kHeight));
}

}  // namespace
}  // namespace velkor::testing
