#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace velkor::platform {

// A label. With `richText` the text may hold <b>…</b> and <color=…>…</color> tags
// (colour names or #RRGGBB / #RRGGBBAA). Lines wrap at word boundaries inside the
// rectangle; "\n" starts a new line. Sizes are canvas units. An outline is drawn
// beneath the glyphs, and beneath both a drop shadow (the outlined glyphs moved by
// `shadowOffset`, x right and y up) when `shadowColor` is not clear, so a label reads
// on a bright sky of its own colour as well as on a dark one.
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
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  Vector2 shadowOffset{3.0f, -4.0f};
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
    v("shadowColor", shadowColor);
    v("shadowOffset", shadowOffset);
    v("lineSpacing", lineSpacing);
  }
};

}  // namespace velkor::platform
