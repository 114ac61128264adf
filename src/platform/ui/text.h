#pragma once

#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace velkor::platform {

// A label. With `richText` the text may hold <b>…</b> and <color=…>…</color> tags
// (colour names or #RRGGBB / #RRGGBBAA). Lines wrap at word boundaries inside the
// rectangle; "\n" starts a new line. Sizes are canvas units.
class Text : public Graphic {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::Text";

  std::string text;
  float fontSize = 36.0f;
  bool bold = false;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float lineSpacing = 1.0f;

  template <class V>
  void Fields(V& v) {
    GraphicFields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("bold", bold);
    v("richText", richText);
    v("alignment", alignment);
    v("outlineWidth", outlineWidth);
    v("outlineColor", outlineColor);
    v("lineSpacing", lineSpacing);
  }
};

}  // namespace velkor::platform
