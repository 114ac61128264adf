#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"

namespace velkor::platform {

// A stretch of text with one look.
struct TextRun {
  std::string_view text;
  Color color;
  bool bold = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Known tags: <b>, </b>, <color=name>, <color=#RRGGBB>,
// <color=#RRGGBBAA>, </color>; tags nest. Anything else (an unknown or malformed tag,
// a closing tag without its opening) stays as written. The parser keeps its buffers
// from one text to the next, so a frame that lays out its labels again allocates
// nothing once the buffers have grown to the longest label.
class RichTextParser {
 public:
  // The runs of `text`, valid until the next call.
  const std::vector<TextRun>& Parse(std::string_view text, const Color& baseColor, bool baseBold);

 private:
  void Append(std::string_view piece);
  // Applies a tag's body (between '<' and '>'); false when it is no known tag.
  bool Apply(std::string_view tag);

  std::string characters_;  // the runs' text, tags left out
  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  int boldDepth_ = 0;
  int openBold_ = 0;
};

// The colour of a tag value ("red", "#FF000080"); false when it names none.
bool ParseTagColor(std::string_view value, Color& color);

}  // namespace velkor::platform
