#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/ui/ui_atlas.h"

struct _TTF_Font;

namespace velkor::platform {

struct FontSettings {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// A rasterised glyph: its atlas region, where its bitmap sits relative to the pen
// position on the line's top edge, and how far the pen moves on.
struct Glyph {
  AtlasRegion region;
  int offsetX = 0;
  int offsetY = 0;
  int advance = 0;
};

struct LineMetrics {
  int height = 0;  // distance between baselines
};

// Glyphs rendered with SDL2_ttf at the exact pixel size they are drawn at (so text is
// crisp at any window size), kept in the UI atlas. Without a usable font file it
// logs one error and gives no glyphs.
class GlyphCache {
 public:
  GlyphCache(UiAtlas& atlas, FontSettings fonts);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // nullptr when there is no font or no room left in the atlas (see atlasFull()).
  const Glyph* Find(char32_t codepoint, int pixelSize, bool bold, int outline);
  LineMetrics Metrics(int pixelSize, bool bold);

  // Set when a glyph found no room; the owner then clears the atlas and the cache.
  bool atlasFull() const { return atlasFull_; }
  void Clear();

 private:
  _TTF_Font* Font(int pixelSize, bool bold, int outline);
  const std::string& FontBytes(bool bold);
  static std::uint64_t Key(char32_t codepoint, int pixelSize, bool bold, int outline);

  UiAtlas& atlas_;
  FontSettings fonts_;
  bool started_ = false;
  bool ready_ = false;
  bool atlasFull_ = false;
  // The font files, read at their first use: the faces read from memory, where from
  // the file FreeType would seek and read it for every glyph it loads.
  std::string regularBytes_;
  std::string boldBytes_;
  std::map<std::tuple<int, bool, int>, _TTF_Font*> openFonts_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace velkor::platform
