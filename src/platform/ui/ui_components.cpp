/*
 * Registers the UI component types with the registry it is given: canvas and rectangles, graphics,
 * controls, pointer handling and layout groups. Each type is registered by itself.
 */
#include "platform/ui/ui_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace velkor::platform {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<RectTransform>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Toggle>();
  // A separate component that toggles point to through a Ref, so registering Toggle does not cover
  // it. A new UI component likewise needs its own line here.
  registry.Register<ToggleGroup>();
  registry.Register<Slider>();
  registry.Register<PointerEvents>();
  registry.Register<PadButton>();
  registry.Register<VerticalLayoutGroup>();
  registry.Register<HorizontalLayoutGroup>();
  registry.Register<GridLayoutGroup>();
}

}  // namespace velkor::platform
