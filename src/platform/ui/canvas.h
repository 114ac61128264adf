#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace velkor::platform {

// How a canvas meets a window of another shape than its reference. MatchWidthOrHeight
// blends the width and the height ratios (logarithmically, `matchWidthOrHeight` 0 =
// width, 1 = height). Expand scales by the smaller ratio, so the whole reference fits
// and the canvas grows along the longer side: a layout anchored to the edges reads
// the same on 16:9, 4:3 and 20:9. On a window of the other orientation Expand fits the
// reference turned (1080 × 1920 on a portrait phone), so text keeps its size instead
// of shrinking to fit the long side across the short one.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumMembers<ScreenMatchMode> {
  static constexpr std::array<std::pair<ScreenMatchMode, std::string_view>, 2> values{
      {{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"}, {ScreenMatchMode::Expand, "Expand"}}};
};

// The root of a user interface drawn over the 3-D scene. Authored for a reference
// resolution and scaled to the window (see ScreenMatchMode), so a layout keeps its
// proportions from 720p to 4K. Canvases draw in `sortOrder`, higher on top.
class Canvas : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Canvas";
  static constexpr Vector2 kReferenceSize{1920.0f, 1080.0f};

  Vector2 referenceResolution = kReferenceSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  template <class V>
  void Fields(V& v) {
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortOrder", sortOrder);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Sizes the canvas for a window of that many pixels.
  void Fit(Vector2 screenPixels);
  // Window pixels per canvas unit.
  float scale() const { return scale_; }
  // The whole canvas in canvas units.
  UiRect rootRect() const { return UiRect{{0.0f, 0.0f}, size_}; }
  Vector2 screenPixels() const { return size_ * scale_; }

  // A canvas inside another canvas is part of the outer one: only a root canvas is
  // fitted to the window and draws.
  bool isRoot() const;

  // Enabled canvases, in the order they draw (lowest sort order first; ties in
  // enabling order); the list holds until the next call.
  static const std::vector<Canvas*>& DrawOrder();

 private:
  float scale_ = 1.0f;
  Vector2 size_ = kReferenceSize;
};

}  // namespace velkor::platform
