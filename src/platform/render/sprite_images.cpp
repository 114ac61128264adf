#include "platform/render/sprite_images.h"

#include <algorithm>
#include <cmath>

#include "platform/render/noise_image.h"

namespace velkor::platform {
namespace {

float Smoothstep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// An image of `size` × `size` whose every pixel is `shade(u, v)` as (grey, alpha),
// u and v from −1 to 1 across it.
template <class Shade>
Image2D Paint(int size, Shade shade) {
  Image2D image;
  image.width = size;
  image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const auto [grey, alpha] = shade(u, v, x, y);
      std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                         static_cast<std::size_t>(x)) * 4];
      pixel[0] = pixel[1] = pixel[2] = Byte(grey);
      pixel[3] = Byte(alpha);
    }
  }
  image.version = 1;
  return image;
}

}  // namespace

Image2D MakeDiscImage(int size) {
  return Paint(size, [](float u, float v, int, int) {
    const float radius = std::sqrt(u * u + v * v);
    return std::pair{1.0f, 1.0f - Smoothstep(0.5f, 1.0f, radius)};
  });
}

Image2D MakePuffImage(int size, std::uint32_t seed) {
  const Image2D noise = MakeNoiseImage(size, seed);
  return Paint(size, [&](float u, float v, int x, int y) {
    const std::uint8_t* octaves = &noise.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                               static_cast<std::size_t>(x)) * 4];
    // The finer octaves only: the coarsest would make one side of every puff heavier.
    const float billows = (0.5f * octaves[1] + 0.3f * octaves[2] + 0.2f * octaves[3]) / 255.0f;
    const float radius = std::sqrt(u * u + v * v);
    // A rounded falloff whose edge the billows push in and out.
    const float body = 1.0f - Smoothstep(0.1f, 0.95f, radius + 0.35f * (billows - 0.5f));
    const float alpha = body * (0.7f + 0.3f * billows);
    // The first row is the bottom of the drawn quad, so v grows upwards.
    const float grey = 0.78f + 0.22f * Smoothstep(-0.8f, 0.8f, v) - 0.12f * (1.0f - billows);
    return std::pair{grey, alpha};
  });
}

}  // namespace velkor::platform
