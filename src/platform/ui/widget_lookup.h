#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace velkor::platform {

class UiRouter;
struct UiElement;

// A widget is a shown object that takes pointer input (a button, toggle, slider, pad
// button or pointer-event object). A name picks widgets by their object name or a
// path of names ending in theirs ("Confirm/Yes"), or else by the text of a label on
// them or inside them ("Level 3").
struct WidgetPick {
  // The one widget picked; nullptr when none or several were.
  const UiElement* widget = nullptr;
  // Why none was picked, with the candidates' paths when several were.
  std::string problem;
  // The widget's centre in window pixels.
  Vector2 ScreenCenter() const;
};

// Picks among the widgets shown now (the router's tree is rebuilt first). The widget
// lives in the router's tree until the tree is next rebuilt.
WidgetPick PickShownWidget(UiRouter& router, std::string_view name);

// Presses and releases the mouse at the centre of the one widget `name` picks, through
// the router as a mouse does, so whatever lies on top there takes the click. Returns
// why nothing was clicked; nullopt once clicked.
std::optional<std::string> ClickShownWidget(UiRouter& router, std::string_view name);

}  // namespace velkor::platform
