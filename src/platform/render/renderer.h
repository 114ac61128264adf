#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace velkor::platform {

class Camera;
class EdgeSmoothingTarget;
class MultisampleTarget;
class ShaderProgram;
class SkyBox;
class TextureCache;
struct DrawList2D;
struct Image2D;
struct ScreenPolygon;
enum class ParticleSprite;
enum class SkyTheme;

// Draws one frame with OpenGL: the sky of the current sky box, the enabled mesh
// renderers lit by the theme's sun and fogged per theme, particles and trails, all
// 4× multisampled where the driver offers it (on software rasterisers drawn at one
// sample and edge-smoothed instead), then the 2-D overlays in order. Needs a current
// GL 3.3 context for its whole life.
class Renderer {
 public:
  static constexpr int kSamples = 4;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The user interface's draw list of the frame; nullptr for none. The list must
  // live until the next Draw.
  void SetOverlay(const DrawList2D* overlay) { overlay_ = overlay; }
  // A second list drawn above the user interface (the frame-time graph).
  void SetDebugOverlay(const DrawList2D* overlay) { debugOverlay_ = overlay; }

  // Draws into the current framebuffer of `drawableWidth` × `drawableHeight` pixels;
  // overlays are laid out in window pixels of `windowWidth` × `windowHeight`.
  void Draw(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

  // The samples per pixel of the 3-D scene: kSamples, fewer when the driver offers
  // fewer, 1 on software rasterisers and when the driver offers no multisampling
  // (logged once).
  int samples() const;

 private:
  struct GpuMesh;  // defined with its chunks in renderer.cpp
  struct IndexRun;
  struct MeshProgram;  // a mesh program with its per-object uniforms' locations
  struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    std::uint8_t rgba[4];
  };

  void DrawSky(const Camera& camera, const glm::mat4& viewProjection);
  void DrawSkyPart(const ShaderProgram& program, const ScreenPolygon& part, const SkyBox& sky,
                   const glm::mat4& inverseViewProjection, Vector3 eye);
  // The sky's program of one theme for the screen above the horizon or the rest,
  // compiled when first drawn.
  const ShaderProgram& SkyProgram(SkyTheme theme, bool aboveHorizon);
  // The opaque meshes; the translucent ones, first their depth, then their colour.
  enum class MeshPass { Opaque, TranslucentDepth, TranslucentColour };
  void DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, MeshPass pass);
  void DrawSprites(const Camera& camera, const glm::mat4& viewProjection);
  void DrawOverlay(const DrawList2D& list, int drawableHeight, int windowWidth, int windowHeight);
  GpuMesh& Upload(const std::shared_ptr<const MeshData>& mesh);
  // Draws into the multisampled or edge-smoothed buffers; false for the window itself.
  bool BeginSceneTarget(int width, int height);
  // The particles of every system drawn with `sprite`, as one batch.
  void DrawParticles(ParticleSprite sprite, const Vector3& right, const Vector3& up, const glm::mat4& viewProjection);
  // Draws the vertices as triangles textured with `texture` (a mask: colour × texel).
  void DrawSpriteBatch(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProjection, unsigned texture);

  // Programs are compiled when first drawn with (see CompiledOnUse).
  // One mesh program per set of shaders::kMesh… features.
  std::array<std::unique_ptr<MeshProgram>, 32> meshPrograms_;
  std::array<std::unique_ptr<ShaderProgram>, 6> skyPrograms_;  // two per theme
  std::unique_ptr<ShaderProgram> spriteProgram_;
  std::unique_ptr<ShaderProgram> overlayProgram_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<MultisampleTarget> multisample_;
  std::unique_ptr<EdgeSmoothingTarget> smoothing_;
  std::shared_ptr<const Image2D> noise_;  // made at the first sky
  // The particles' masks, by ParticleSprite, made when first drawn.
  std::array<std::shared_ptr<const Image2D>, 2> spriteImages_;
  std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes_;
  std::vector<SpriteVertex> spriteVertices_;
  std::vector<IndexRun> runs_;  // of the mesh being drawn, kept to spare an allocation a mesh
  unsigned emptyVao_ = 0;
  unsigned spriteVao_ = 0;
  unsigned spriteBuffer_ = 0;
  unsigned overlayVao_ = 0;
  unsigned overlayVertexBuffer_ = 0;
  unsigned overlayIndexBuffer_ = 0;
  // Meshes are handed to the driver in parts (see kTrianglesPerFlush): on software
  // rasterisers only.
  bool flushWhileDrawing_ = false;
  const DrawList2D* overlay_ = nullptr;
  const DrawList2D* debugOverlay_ = nullptr;
};

}  // namespace velkor::platform
