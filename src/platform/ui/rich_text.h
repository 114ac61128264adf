#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"

namespace velkor::platform {

// A stretch of text with one look.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Known tags: <b>, </b>, <color=name>, <color=#RRGGBB>,
// <color=#RRGGBBAA>, </color>; tags nest. Anything else (an unknown or malformed tag,
// a closing tag without its opening) stays as written.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool baseBold);

// The colour of a tag value ("red", "#FF000080"); false when it names none.
bool ParseTagColor(std::string_view value, Color& color);

}  // namespace velkor::platform
