/*
 * Turns a label into textured quads. The text is split into runs of one look, decoded into glyphs
 * with their advances, broken into lines, and then drawn in up to three layers over the same
 * positions. Lines are index ranges into the glyph buffer, so that buffer must be filled before
 * line breaking and stay unchanged until the last layer is drawn. The buffers are refilled for
 * each label, so one layout object works on one label at a time.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/glyph_cache.h"
#include "platform/ui/quad_batcher.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace velkor::platform {

namespace {

// Only these two allow a wrap; a no-break space counts as part of its word.
bool IsSpace(char32_t codepoint) { return codepoint == U' ' || codepoint == U'\t'; }

}  // namespace

// The caller must make sure that `at` is inside the text, since the lead byte is read unchecked.
// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 gives 3, then
// 3 × 64 + 0x29 = U+00E9.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = 0;
  char32_t codepoint = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    extra = 3;
    codepoint = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2;
    codepoint = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1;
    codepoint = lead & 0x1F;
  } else if (lead >= 0x80) {
    return U'\uFFFD';
  }
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so it is decoded next on its own: C3 41 yields U+FFFD
    // and then "A".
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return U'\uFFFD';
    codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return codepoint;
}

// Greedy word wrap: a line that would pass `maxWidth` breaks after its last space, or
// before the glyph when the word alone is too wide.
void TextLayout::BreakLines(float maxWidth) {
  std::vector<PlacedGlyph>& glyphs = placed_;
  std::vector<Line>& lines = lines_;
  lines.assign(1, Line{});
  float x = 0.0f;
  std::size_t lastSpace = 0;
  bool hasSpace = false;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    PlacedGlyph& glyph = glyphs[i];
    if (glyph.codepoint == U'\n') {
      lines.back().end = i;
      // The newline belongs to neither line, and a text ending in one gets an empty last line that
      // still counts towards the block's height.
      lines.push_back(Line{i + 1, i + 1, 0.0f});
      x = 0.0f;
      hasSpace = false;
      continue;
    }
    // Requiring an earlier glyph on the line gives each line at least one, however narrow the
    // rectangle. Spaces may run past the edge instead of starting a new line.
    const bool overflows = x + static_cast<float>(glyph.advance) > maxWidth && i > lines.back().first && !IsSpace(glyph.codepoint);
    if (overflows) {
      const std::size_t start = hasSpace ? lastSpace + 1 : i;
      lines.back().end = start;
      lines.push_back(Line{start, start, 0.0f});
      x = 0.0f;
      hasSpace = false;
      // The part of the word already placed moves down with the break. With advances of 10 and a
      // width of 50, "ab cdef" overflows at "e": "c" and "d" move to 0 and 10, and "e" follows at
      // 20.
      for (std::size_t j = start; j < i; ++j) {
        glyphs[j].x = x;
        glyphs[j].line = static_cast<int>(lines.size()) - 1;
        x += static_cast<float>(glyphs[j].advance);
      }
    }
    if (IsSpace(glyph.codepoint)) {
      lastSpace = i;
      hasSpace = true;
    }
    glyph.x = x;
    glyph.line = static_cast<int>(lines.size()) - 1;
    x += static_cast<float>(glyph.advance);
  }
  lines.back().end = glyphs.size();
  for (Line& line : lines) {
    // Trailing spaces are left out of the width, so they don't push centred or right-aligned lines
    // to the left.
    std::size_t last = line.end;
    while (last > line.first && (IsSpace(glyphs[last - 1].codepoint) || glyphs[last - 1].codepoint == U'\n')) --last;
    line.width = last > line.first ? glyphs[last - 1].x + static_cast<float>(glyphs[last - 1].advance) : 0.0f;
  }
}

const std::vector<TextRun>& TextLayout::PlainRun(std::string_view text, const Color& color, bool bold) {
  // The run only views the caller's string and is overwritten by the next call, so it must not be
  // kept beyond the current label.
  plainRun_.assign(1, TextRun{text, color, bold});
  return plainRun_;
}

void TextLayout::Draw(const Text& text, Vector2 topLeft, Vector2 size, float scale, GlyphCache& glyphs,
                      QuadBatcher& batcher) {
  if (text.text.empty()) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  // A thin outline is kept at one pixel or more rather than rounding away; 0 stands for no
  // outline.
  const int outline = text.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale))) : 0;
  const Color color = text.DrawColor();
  const std::vector<TextRun>& runs =
      text.richText ? richText_.Parse(text.text, color, text.bold) : PlainRun(text.text, color, text.bold);
  placed_.clear();
  for (const TextRun& run : runs) {
    const std::uint32_t rgba = PackRgba(run.color);
    for (std::size_t at = 0; at < run.text.size();) {
      const char32_t codepoint = NextCodePoint(run.text, at);
      // Advances come from the glyph without outline, and all layers use them, so the layers line
      // up. A missing glyph advances by 0.
      const Glyph* glyph = codepoint == U'\n' ? nullptr : glyphs.Find(codepoint, pixelSize, run.bold, 0);
      placed_.push_back(PlacedGlyph{codepoint, rgba, run.bold, glyph != nullptr ? glyph->advance : 0});
    }
  }
  BreakLines(size.x);
  const std::vector<Line>& lines = lines_;
  // The label's own weight sets the line height, so bold tags inside the text don't alter the
  // spacing.
  const float lineHeight = static_cast<float>(glyphs.Metrics(pixelSize, text.bold).height) * text.lineSpacing;
  const Vector2 anchor = AnchorFractions(text.alignment);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // A block of 80 in a height of 200, anchored in the middle, starts 60 down. A block taller than
  // the rectangle makes the free space negative and spills over according to its anchor.
  const float top = topLeft.y + (size.y - blockHeight) * anchor.y;
  // Multiplying by the label's alpha makes the outline and shadow fade together with the text.
  const auto faded = [&](const Color& of) { return PackRgba(Color{of.r, of.g, of.b, of.a * color.a}); };
  const std::uint32_t outlineRgba = faded(text.outlineColor);
  const std::uint32_t shadowRgba = faded(text.shadowColor);
  // The shadow, the outline, then the glyphs; the shadow is the outlined shape when
  // there is an outline, moved by whole pixels.
  enum Pass { kShadow, kOutline, kFill };
  // The offset's y points up while window y points down, hence the sign: (3, −4) at scale 2
  // becomes 6 right and 8 down.
  const Vector2 shadowShift(std::round(text.shadowOffset.x * scale), std::round(-text.shadowOffset.y * scale));
  const int firstPass = text.shadowColor.a > 0.0f ? kShadow : outline > 0 ? kOutline : kFill;
  for (int pass = firstPass; pass <= kFill; ++pass) {
    // Reached when a label has a shadow but no outline.
    if (pass == kOutline && outline == 0) continue;
    const int glyphOutline = pass == kFill ? 0 : outline;
    const Vector2 shift = pass == kShadow ? shadowShift : Vector2(0.0f);
    const std::uint32_t passRgba = pass == kShadow ? shadowRgba : outlineRgba;
    for (std::size_t index = 0; index < lines.size(); ++index) {
      const Line& line = lines[index];
      // Rounding the line's origin is enough to keep glyphs on whole pixels, as the pen positions
      // are sums of integer advances and the shift is already rounded.
      const float left = std::round(topLeft.x + (size.x - line.width) * anchor.x) + shift.x;
      const float lineTop = std::round(top + lineHeight * static_cast<float>(index)) + shift.y;
      for (std::size_t i = line.first; i < line.end; ++i) {
        const PlacedGlyph& at = placed_[i];
        if (at.codepoint == U'\n' || IsSpace(at.codepoint)) continue;
        const Glyph* glyph = glyphs.Find(at.codepoint, pixelSize, at.bold, glyphOutline);
        if (glyph == nullptr || glyph->region.width == 0) continue;
        const Vector2 corner(left + at.x + static_cast<float>(glyph->offsetX), lineTop + static_cast<float>(glyph->offsetY));
        // Colour tags affect the fill only; the shadow and outline have one colour for the whole
        // label.
        batcher.Quad(corner, corner + Vector2(glyph->region.width, glyph->region.height),
                     {glyph->region.u0, glyph->region.v0}, {glyph->region.u1, glyph->region.v1},
                     pass == kFill ? at.rgba : passRgba);
      }
    }
  }
}

}  // namespace velkor::platform
