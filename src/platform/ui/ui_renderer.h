#pragma once

#include "platform/core/draw_list_2d.h"
#include "platform/core/math.h"
#include "platform/ui/glyph_cache.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_atlas.h"

namespace velkor::platform {

class Image;
class QuadBatcher;
class UiTree;

// Turns the shown user interface into batched quads in window pixels, in drawing
// order, all from the one UI atlas (so a frame is normally one batch).
class UiRenderer {
 public:
  explicit UiRenderer(FontSettings fonts = {});

  void Build(const UiTree& tree, DrawList2D& list);
  const Image2D& atlas() const { return atlas_.image(); }

 private:
  void DrawAll(const UiTree& tree, DrawList2D& list);
  void DrawImage(const Image& image, Vector2 topLeft, Vector2 size, float scale, QuadBatcher& batcher) const;

  UiAtlas atlas_;
  GlyphCache glyphs_;
  TextLayout textLayout_;
};

}  // namespace velkor::platform
