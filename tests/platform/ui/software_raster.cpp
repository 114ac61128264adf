/*
 * Paints a draw list into an RGB picture on the CPU. Paint fills the background, then walks the
 * batches in order and hands each index triple to PaintTriangle, which tests pixel centres against
 * the three edges and blends the covered ones over what is already there. Later triangles
 * therefore cover earlier ones.
 */
#include "software_raster.h"

#include <algorithm>
#include <cmath>

namespace velkor::testing {

namespace {

// Colours are packed with red in the top byte and alpha in the lowest, so shift 24 reads red and
// shift 0 reads alpha.
float Channel(std::uint32_t rgba, int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; }

// Twice the signed area of the triangle a, b, (x, y); the sign tells on which side of the line the
// point lies.
float Edge(const platform::Vertex2D& a, const platform::Vertex2D& b, float x, float y) {
  return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

void PaintTriangle(const platform::Vertex2D& a, const platform::Vertex2D& b, const platform::Vertex2D& c,
                   const platform::Image2D* image, Picture& picture) {
  const float area = Edge(a, b, c.x, c.y);
  // A triangle without area covers nothing, and its area is the divisor below.
  if (std::abs(area) < 1e-6f) return;
  // The bounds are rounded outwards and cut to the picture, so a triangle wholly outside gives an
  // empty loop.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(picture.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(picture.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Dividing by the signed area makes the weights positive inside for either winding, and they
      // add up to 1.
      const float wa = Edge(b, c, px, py) / area;
      const float wb = Edge(c, a, px, py) / area;
      const float wc = Edge(a, b, px, py) / area;
      if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
      // Without an image the texel is opaque white, which leaves the vertex colour as it is.
      float texel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      if (image != nullptr) {
        const float u = wa * a.u + wb * b.u + wc * c.u;
        const float v = wa * a.v + wb * b.v + wc * c.v;
        // A coordinate of exactly 1 would land one past the end: in an image 4 wide it gives 4,
        // which is held at 3.
        const int tx = std::clamp(static_cast<int>(u * static_cast<float>(image->width)), 0, image->width - 1);
        const int ty = std::clamp(static_cast<int>(v * static_cast<float>(image->height)), 0, image->height - 1);
        const std::uint8_t* source = &image->rgba[(static_cast<std::size_t>(ty) * image->width + tx) * 4];
        for (int i = 0; i < 4; ++i) texel[i] = static_cast<float>(source[i]) / 255.0f;
      }
      // The colour of the first vertex applies to the whole triangle; only the texture coordinates
      // are interpolated.
      const float alpha = texel[3] * Channel(a.rgba, 0);
      std::uint8_t* target = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      for (int i = 0; i < 3; ++i) {
        const float source = texel[i] * Channel(a.rgba, 24 - 8 * i);
        // White at alpha 0.5 over black gives 0.5, stored as 128 after rounding.
        const float blended = source * alpha + static_cast<float>(target[i]) / 255.0f * (1.0f - alpha);
        target[i] = static_cast<std::uint8_t>(std::lround(blended * 255.0f));
      }
    }
  }
}

}  // namespace

Picture Paint(const platform::DrawList2D& list, int width, int height, std::uint32_t background) {
  Picture picture{width, height, {}};
  picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
    // The lowest byte, the alpha, is not used: the picture starts out opaque.
    for (int c = 0; c < 3; ++c) picture.rgb[i + c] = static_cast<std::uint8_t>((background >> (24 - 8 * c)) & 0xFF);
  }
  for (const platform::DrawBatch2D& batch : list.batches) {
    // Indices left over after the last full triple are skipped, so a count of 7 paints two
    // triangles.
    for (std::uint32_t i = batch.firstIndex; i + 3 <= batch.firstIndex + batch.indexCount; i += 3) {
      PaintTriangle(list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                    list.vertices[list.indices[i + 2]], batch.image, picture);
    }
  }
  return picture;
}

}  // namespace velkor::testing
