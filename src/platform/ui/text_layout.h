#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rich_text.h"

namespace velkor::platform {

class GlyphCache;
class QuadBatcher;
class Text;

// Lays labels out in window rectangles: rich-text runs, word wrap, alignment. Its
// buffers are kept from one label to the next, so the labels of a frame are laid out
// without allocations once the buffers have grown.
class TextLayout {
 public:
  // Draws a label in a window rectangle (pixels, top left and size) at `scale` window
  // pixels per canvas unit: the outline glyphs first, then the glyphs. Glyph quads sit
  // on whole pixels.
  void Draw(const Text& text, Vector2 topLeft, Vector2 size, float scale, GlyphCache& glyphs, QuadBatcher& batcher);

 private:
  struct PlacedGlyph {
    char32_t codepoint;
    std::uint32_t rgba;
    bool bold;
    int advance;
    float x = 0.0f;  // pen position on its line
    int line = 0;
  };
  struct Line {
    std::size_t first = 0;
    std::size_t end = 0;
    float width = 0.0f;
  };

  // The whole text as one run, for a label without rich text.
  const std::vector<TextRun>& PlainRun(std::string_view text, const Color& color, bool bold);
  void BreakLines(float maxWidth);

  RichTextParser richText_;
  std::vector<TextRun> plainRun_;
  std::vector<PlacedGlyph> placed_;
  std::vector<Line> lines_;
};

// The next code point of UTF-8 text from `at`, which moves past it; U+FFFD for a
// malformed sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace velkor::platform
