#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace velkor::platform {

// The root of a user interface drawn over the 3-D scene. Authored for a reference
// resolution and scaled to the window: the scale blends the width and the height
// ratios (logarithmically, `matchWidthOrHeight` 0 = width, 1 = height), so a layout
// keeps its proportions from 720p to 4K. Canvases draw in `sortOrder`, higher on top.
class Canvas : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Canvas";
  static constexpr Vector2 kReferenceSize{1920.0f, 1080.0f};

  Vector2 referenceResolution = kReferenceSize;
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  template <class V>
  void Fields(V& v) {
    v("referenceResolution", referenceResolution);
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
  // enabling order).
  static std::vector<Canvas*> DrawOrder();

 private:
  float scale_ = 1.0f;
  Vector2 size_ = kReferenceSize;
};

}  // namespace velkor::platform
