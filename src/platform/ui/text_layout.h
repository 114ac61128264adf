#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace velkor::platform {

class GlyphCache;
class QuadBatcher;
class Text;

// Lays a label out in a window rectangle (pixels, top left and size) at `scale`
// window pixels per canvas unit: rich-text runs, word wrap, alignment; draws the
// outline glyphs first, then the glyphs. Glyph quads sit on whole pixels.
void DrawText(const Text& text, Vector2 topLeft, Vector2 size, float scale, GlyphCache& glyphs,
              QuadBatcher& batcher);

// The next code point of UTF-8 text from `at`, which moves past it; U+FFFD for a
// malformed sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace velkor::platform
