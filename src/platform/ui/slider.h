#pragma once

#include <string_view>

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace velkor::platform {

// A value between `minValue` and `maxValue`, dragged along the slider's rectangle
// from left to right. Every change of the value — dragged, stepped with the arrow
// keys or set by code — raises `onValueChanged` with the new value. The fill
// rectangle spans the value's share of its parent; the handle stands at it.
class Slider : public Selectable {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Slider";

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("onValueChanged", onValueChanged.bindings);
  }

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;

  void OnEnable() override;
  void HandlePointerDown(const PointerEventData& event) override;
  void HandleDrag(const PointerEventData& event) override;
  bool Adjust(int direction) override;

 private:
  float Constrained(float value) const;
  void SetFromPointer(const PointerEventData& event);
  void ShowValue() const;

  float value_ = 0.0f;
};

}  // namespace velkor::platform
