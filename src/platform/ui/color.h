#pragma once

#include <cstdint>

namespace velkor::platform {

// A colour with straight alpha, each channel 0 … 1. Authored as {"r", "g", "b", "a"};
// channels left out keep their default of 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  template <class V>
  void Fields(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }

  friend bool operator==(const Color&, const Color&) = default;
};

inline Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// 0xRRGGBBAA, each channel rounded from 0 … 1.
std::uint32_t PackRgba(const Color& color);

}  // namespace velkor::platform
