/*
 * Turns a character at a given size, weight and outline into a region of the shared atlas,
 * rendering it on the first request and answering later ones from a map. Find opens the font face
 * it needs through Font, which in turn reads the file's bytes through FontBytes. Faces and bytes
 * live as long as the cache, while glyphs live until Clear, which must accompany a clearing of the
 * atlas.
 */
#include "platform/ui/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"

namespace velkor::platform {

namespace {

// The smallest box of a surface's pixels with any coverage.
struct Box {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Rows are found by pitch, in bytes, as they may be padded; the pixel is then read as 32 bits, the
// format of blended glyph surfaces.
std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
  return a;
}

}  // namespace

GlyphCache::GlyphCache(UiAtlas& atlas, FontSettings fonts) : atlas_(atlas), fonts_(std::move(fonts)) {
  if (TTF_Init() != 0) {
    Log::Error(fmt::format("UI text: SDL_ttf did not start: {}", TTF_GetError()));
    return;
  }
  // Kept apart from ready_, because a started library needs its TTF_Quit even when a font file is
  // missing.
  started_ = true;
  ready_ = true;
  for (const auto& path : {fonts_.regular, fonts_.bold}) {
    if (!std::filesystem::exists(path)) {
      Log::Error(fmt::format("UI text: no font file \"{}\"", path.string()));
      ready_ = false;
    }
  }
}

GlyphCache::~GlyphCache() {
  // Faces close before the library quits and before the byte strings they read from are destroyed.
  for (const auto& [key, font] : openFonts_) TTF_CloseFont(font);
  if (started_) TTF_Quit();
}

std::uint64_t GlyphCache::Key(char32_t codepoint, int pixelSize, bool bold, int outline) {
  // Codepoint from bit 32, size in bits 16 to 31, outline in 1 to 15, bold in bit 0: 'A' at 20
  // pixels, bold, outline 2 is 0x4100140005.
  return (static_cast<std::uint64_t>(codepoint) << 32) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 16) |
         (static_cast<std::uint64_t>(outline & 0x7FFF) << 1) | (bold ? 1u : 0u);
}

TTF_Font* GlyphCache::Font(int pixelSize, bool bold, int outline) {
  if (!ready_) return nullptr;
  const auto key = std::make_tuple(pixelSize, bold, outline);
  if (const auto found = openFonts_.find(key); found != openFonts_.end()) return found->second;
  const std::string& bytes = FontBytes(bold);
  // The memory is not copied, so the string must stay unchanged while the face is open; the 1
  // hands the stream to SDL_ttf to close.
  TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
  if (font == nullptr) {
    Log::Error(fmt::format("UI text: cannot open font: {}", TTF_GetError()));
    // One failure stops both weights, so later calls return early without logging again.
    ready_ = false;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(font, outline);
  openFonts_.emplace(key, font);
  return font;
}

const std::string& GlyphCache::FontBytes(bool bold) {
  std::string& bytes = bold ? boldBytes_ : regularBytes_;
  // Emptiness marks a file not yet read.
  if (bytes.empty()) {
    std::ifstream file(bold ? fonts_.bold : fonts_.regular, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return bytes;
}

LineMetrics GlyphCache::Metrics(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold, 0);
  // Without a font, lines still get a height: the pixel size.
  return LineMetrics{font != nullptr ? TTF_FontLineSkip(font) : pixelSize};
}

const Glyph* GlyphCache::Find(char32_t codepoint, int pixelSize, bool bold, int outline) {
  const std::uint64_t key = Key(codepoint, pixelSize, bold, outline);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
  TTF_Font* font = Font(pixelSize, bold, outline);
  if (font == nullptr) return nullptr;
  Glyph glyph;
  // Rendered first, the glyph sits in SDL_ttf's own cache with its metrics, so asking
  // for them does not load it a second time.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance);
  if (surface != nullptr) {
    SDL_LockSurface(surface);
    // The box starts inside out, so the first covered pixel sets all four edges, and a blank glyph
    // leaves it empty.
    Box box{surface->w, surface->h, 0, 0};
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        if (AlphaAt(*surface, x, y) == 0) continue;
        // Right and bottom edges are exclusive: a lone pixel at (3, 5) gives 3, 5, 4, 6.
        box = Box{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
      }
    }
    // A blank glyph such as a space takes no atlas room but is still cached for its advance.
    if (!box.empty()) {
      const int width = box.x1 - box.x0;
      const int height = box.y1 - box.y0;
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          coverage[static_cast<std::size_t>(y) * width + x] = AlphaAt(*surface, box.x0 + x, box.y0 + y);
        }
      }
      if (!atlas_.AddGlyph(coverage.data(), width, height, width, glyph.region)) {
        // The glyph is not cached, so a request after the clearing tries again.
        atlasFull_ = true;
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return nullptr;
      }
      // An outlined glyph's bitmap is grown by the outline on every side.
      glyph.offsetX = box.x0 - outline;
      glyph.offsetY = box.y0 - outline;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  // Map nodes do not move when others are added, so the pointer holds until Clear.
  return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphCache::Clear() {
  glyphs_.clear();
  atlasFull_ = false;
}

}  // namespace velkor::platform
