#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"

namespace velkor::platform {

// Simple stretches the sprite over the rectangle, Sliced keeps its corners (rounded
// panels), Filled shows the part given by the fill amount.
enum class ImageType { Simple, Sliced, Filled };
// Horizontal fills from the left edge; Radial360 sweeps around the centre, starting
// at the top.
enum class FillMethod { Horizontal, Radial360 };

template <>
struct EnumMembers<ImageType> {
  static constexpr std::array<std::pair<ImageType, std::string_view>, 3> values{
      {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
};
template <>
struct EnumMembers<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 2> values{
      {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Radial360, "Radial360"}}};
};

// A coloured rectangle, optionally showing a procedural sprite by name ("Circle",
// "Ring", "RoundedPanel", icons: see the sprite atlas). No sprite: plain colour.
class Image : public Graphic {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Image";

  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;

  template <class V>
  void Fields(V& v) {
    GraphicFields(v);
    v("sprite", sprite);
    v("imageType", imageType);
    v("fillMethod", fillMethod);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
  }

  // The shown fraction of a Filled image, 0 … 1.
  float fillAmount() const { return Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace velkor::platform
