#pragma once

#include <cstdint>
#include <vector>

namespace velkor::platform {

// An RGBA image kept on the CPU (a glyph atlas, a sprite sheet). The renderer
// uploads it again whenever `version` changes: the whole image, or, when the image
// keeps `rowVersions`, only the rows that changed since the version it uploaded last.
struct Image2D {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4, rows from the top
  std::uint64_t version = 0;
  // Empty, or one entry a row: the version at which the row last changed. A row at 0
  // was never drawn into and nothing samples it, so it is never uploaded.
  std::vector<std::uint64_t> rowVersions;
};

struct Vertex2D {
  float x = 0.0f;  // window pixels, origin at the top left
  float y = 0.0f;
  float u = 0.0f;  // texture coordinates in the batch's image, 0 … 1
  float v = 0.0f;
  std::uint32_t rgba = 0xFFFFFFFFu;  // colour multiplied with the image, 0xRRGGBBAA
};

struct ClipRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;  // 0: no clipping
  float height = 0.0f;
};

// A run of triangles drawn with one image (nullptr: plain colour) and one clip.
struct DrawBatch2D {
  const Image2D* image = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  ClipRect clip;
};

// The 2-D overlay of one frame (the user interface), drawn after the 3-D scene in
// list order with alpha blending. The UI fills it; the renderer only reads it.
struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawBatch2D> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace velkor::platform
