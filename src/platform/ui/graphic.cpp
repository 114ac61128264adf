/*
 * Looks the rectangle up on each call, so no pointer to it is kept.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace velkor::platform {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace velkor::platform
