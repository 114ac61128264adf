/*
 * Fills an RGBA image with tiling noise by sampling four wrapped lattices of pseudo-random values,
 * one per channel, at each pixel's centre. A lattice draws its values once, in its constructor,
 * from a small seeded generator; reading it afterwards changes nothing, so the pixels depend on
 * the size and seed alone.
 */
#include "platform/render/noise_image.h"

#include <cmath>
#include <vector>

namespace velkor::platform {
namespace {

// Has zero slope at 0 and at 1, so neighbouring lattice cells meet without a crease; 0.25 gives
// 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise over a `cells` × `cells` lattice that wraps around, sampled at (u, v)
// in 0 … 1.
class Lattice {
 public:
  Lattice(int cells, std::uint32_t seed) : cells_(cells), values_(static_cast<std::size_t>(cells * cells)) {
    std::uint32_t state = seed * 2654435761u + static_cast<std::uint32_t>(cells);
    for (float& value : values_) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // The upper 24 bits fit a float exactly, so the value stays below 1 instead of rounding up
      // to it.
      value = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
  }

  float At(float u, float v) const {
    const float x = u * static_cast<float>(cells_);
    const float y = v * static_cast<float>(cells_);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    const float top = Lerp(Value(x0, y0), Value(x0 + 1, y0), fx);
    const float bottom = Lerp(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), fx);
    return Lerp(top, bottom, fy);
  }

 private:
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  float Value(int x, int y) const {
    // The second modulo lifts negative remainders: with 4 cells, −1 stays −1 and then becomes 3.
    // Cell 4 becomes 0, which joins the right edge to the left.
    const int wrappedX = ((x % cells_) + cells_) % cells_;
    const int wrappedY = ((y % cells_) + cells_) % cells_;
    return values_[static_cast<std::size_t>(wrappedY * cells_ + wrappedX)];
  }

  int cells_;
  std::vector<float> values_;
};

}  // namespace

Image2D MakeNoiseImage(int size, std::uint32_t seed) {
  const Lattice octaves[4] = {{4, seed}, {8, seed + 1}, {16, seed + 2}, {32, seed + 3}};
  Image2D image;
  image.width = size;
  image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const float step = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      for (int channel = 0; channel < 4; ++channel) {
        const float value = octaves[channel].At((static_cast<float>(x) + 0.5f) * step,
                                                (static_cast<float>(y) + 0.5f) * step);
        // Adding 0.5 rounds to the nearest byte; as the noise stays below 1, the result cannot
        // pass 255.
        image.rgba[at + static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(value * 255.0f + 0.5f);
      }
    }
  }
  image.version = 1;
  return image;
}

}  // namespace velkor::platform
