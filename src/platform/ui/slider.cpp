/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and the handle.
 * Pointer presses, drags and arrow steps all end in SetValue, which constrains, stores, shows and
 * then notifies. Enabling and SetValueWithoutNotify update the display silently.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/screen_point.h"

namespace velkor::platform {

void Slider::SetValue(float value) {
  const float constrained = Constrained(value);
  // Compared after constraining, so dragging on past the end raises no further events.
  if (constrained == value_) return;
  SetValueWithoutNotify(constrained);
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrained(value);
  ShowValue();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::OnEnable() {
  // Fields writes value_ directly, so a loaded value is first brought into range here.
  value_ = Constrained(value_);
  ShowValue();
}

void Slider::HandlePointerDown(const PointerEventData& event) {
  Selectable::HandlePointerDown(event);
  SetFromPointer(event);
}

void Slider::HandleDrag(const PointerEventData& event) { SetFromPointer(event); }

bool Slider::Adjust(int direction) {
  if (!IsInteractable()) return false;
  // A range of 0 to 50 steps by 5. With reversed limits the step is negative, so right still moves
  // towards maxValue.
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + static_cast<float>(direction) * step);
  return true;
}

float Slider::Constrained(float value) const {
  // std::clamp needs ordered bounds, while minValue may be the larger one.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  const float clamped = std::clamp(value, low, high);
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetFromPointer(const PointerEventData& event) {
  if (!IsInteractable()) return;
  const auto* rect = GetComponent<RectTransform>();
  const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (canvas == nullptr) return;
  const UiRect area = rect->Rect();
  if (area.size.x <= 0.0f) return;
  const Vector2 point = ToCanvasPoint(*canvas, event.screenPosition);
  // A pointer at x 150 on an area from 100 to 300 gives 0.25.
  const float fraction = Clamp01((point.x - area.min.x) / area.size.x);
  SetValue(minValue + fraction * (maxValue - minValue));
}

void Slider::ShowValue() const {
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect.Get(); fill != nullptr) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = fraction;
  }
  if (RectTransform* handle = handleRect.Get(); handle != nullptr) {
    handle->anchorMin.x = fraction;
    handle->anchorMax.x = fraction;
  }
}

}  // namespace velkor::platform
