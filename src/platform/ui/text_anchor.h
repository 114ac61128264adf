#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace velkor::platform {

// Where content sits in a rectangle: text alignment, a layout's child alignment.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumMembers<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> values{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};

// The anchor as fractions of the free space: x 0 left … 1 right, y 0 top … 1 bottom.
inline Vector2 AnchorFractions(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return Vector2(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
}

}  // namespace velkor::platform
