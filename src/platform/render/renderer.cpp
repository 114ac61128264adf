/*
 * Draws a frame with OpenGL: the scene seen by the main camera, then the 2D overlays on top. Draw
 * sets up the target and runs the passes in a fixed order, opaque meshes, sky, translucent meshes
 * and sprites, because the later ones test against the depth the earlier ones left and blend over
 * their colour. Meshes are uploaded once, cut into chunks for culling, and drawn with a shader
 * program picked by a set of feature bits. Programs and generated images are made on first use and
 * kept. GL state is shared between the passes, so they put back what a later clear or pass depends
 * on, and a current GL context is needed from construction to destruction.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string_view>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/draw_list_2d.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/edge_smoothing_target.h"
#include "platform/render/gl_driver.h"
#include "platform/render/horizon_cut.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/multisample_target.h"
#include "platform/render/noise_image.h"
#include "platform/render/overlay_cover.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_program.h"
#include "platform/render/shaders.h"
#include "platform/render/sky_box.h"
#include "platform/render/sprite_images.h"
#include "platform/render/texture_cache.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"

namespace velkor::platform {
namespace {

// The light without a sky box.
const Lighting kPlainLighting{glm::normalize(Vector3(0.35f, 0.85f, -0.4f)), {0.75f, 0.75f, 0.72f},
                              {0.38f, 0.40f, 0.45f}};
constexpr int kNoiseSize = 256;
constexpr std::uint32_t kNoiseSeed = 7;
constexpr int kSpriteImageSize = 64;
constexpr std::uint32_t kPuffSeed = 11;
// A puff turns this far (radians) about the view axis over its life, so smoke
// billows instead of sliding, and fades in over this share of it instead of popping in.
constexpr float kPuffTurn = 0.8f;
// At t = 0.04 a puff has half its fade-in and 0.96 of its fade-out, so its opacity is 0.48 of
// startAlpha.
constexpr float kPuffFadeIn = 0.08f;
// The sky's clock wraps after an hour of play, long enough that no one sees it jump
// and short enough that float texture coordinates stay exact.
constexpr double kSkyClockPeriod = 3600.0;

// Packs a colour for the vertex layouts that read four bytes as 0 to 1. Clamping comes before the
// cast, as a float outside the byte's range has no defined conversion, and adding 0.5 rounds to
// nearest: 0.5 becomes 128.
void PutColor(std::uint8_t (&out)[4], Vector3 color, float alpha) {
  const auto byte = [](float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  out[0] = byte(color.r);
  out[1] = byte(color.g);
  out[2] = byte(color.b);
  out[3] = byte(alpha);
}

// World to eye space, left-handed to match the left-handed projection made in Draw.
glm::mat4 ViewOf(const Transform& eye) {
  const Vector3 position = eye.position();
  return glm::lookAtLH(position, position + eye.forward(), eye.up());
}

// A run of a mesh's triangles with the sphere around them, for culling: the road is
// one long mesh of which a camera sees only a little.
struct MeshChunk {
  // Both count indices, not triangles or bytes; DrawMeshes turns the first into a byte offset.
  GLsizei firstIndex = 0;
  GLsizei indexCount = 0;
  // In the mesh's own space; DrawMeshes takes the sphere into the world with the object's scale.
  Vector3 centre{0.0f};
  float radius = 0.0f;
};

// A mesh of 600 triangles has 1800 indices and splits into chunks of 768, 768 and 264.
constexpr std::size_t kChunkTriangles = 256;

// llvmpipe shades, sets up and bins a frame's triangles on the calling thread and
// rasterises them on its own threads only once they are flushed: handed over every
// so many triangles, the rasterising of the first meshes overlaps the binning of the
// rest instead of starting after the last.
constexpr GLsizei kTrianglesPerFlush = 4096;

// Cuts the index list into consecutive runs and bounds each with the sphere around its
// axis-aligned box. That sphere may be larger than needed but does not leave a vertex out. The
// chunks stay in index order without gaps, which lets DrawMeshes join neighbours into one draw
// call. An empty mesh gives no chunks.
std::vector<MeshChunk> ChunksOf(const MeshData& mesh) {
  std::vector<MeshChunk> chunks;
  const std::size_t chunkIndices = kChunkTriangles * 3;
  for (std::size_t first = 0; first < mesh.indices.size(); first += chunkIndices) {
    const std::size_t last = std::min(first + chunkIndices, mesh.indices.size());
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (std::size_t i = first; i < last; ++i) {
      low = glm::min(low, mesh.positions[mesh.indices[i]]);
      high = glm::max(high, mesh.positions[mesh.indices[i]]);
    }
    chunks.push_back({static_cast<GLsizei>(first), static_cast<GLsizei>(last - first),
                      0.5f * (low + high), 0.5f * glm::length(high - low)});
  }
  return chunks;
}

// The six planes of the view volume (Gribb and Hartmann), each as (normal, distance)
// with the inside positive; normals are not unit length, so the test scales by them.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
  // glm stores columns, so the transpose makes m[i] a row of the matrix. A point is inside when −w
  // <= x <= w, and likewise for y and z; x >= −w is the row sum m[3] + m[0] tested against zero.
  // The z pair relies on a projection with depth from −1 to 1, as perspectiveLH_NO makes.
  const glm::mat4 m = glm::transpose(viewProjection);
  return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

// The program in `slot`, compiled on its first use: a frame that draws nothing of its
// kind (the first menu frame draws no meshes) does not wait for its compile.
const ShaderProgram& CompiledOnUse(std::unique_ptr<ShaderProgram>& slot, const char* name,
                                   std::string_view vertexSource, std::string_view fragmentSource) {
  // The name and sources matter only on the first call for a slot, so a slot must always be asked
  // for with the same ones.
  if (slot == nullptr) slot = std::make_unique<ShaderProgram>(name, vertexSource, fragmentSource);
  return *slot;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, Vector3 centre, float radius) {
  // A sphere is rejected only when it lies wholly behind one plane. For the plane (2, 0, 0, 0) and
  // a centre at x = −3, the sum is −6: a radius of 2 gives −6 < −4 and is culled, a radius of 4
  // gives −6 < −8, which is false, and stays. A sphere just outside a corner of the view may pass,
  // which costs a draw but loses nothing.
  for (const glm::vec4& plane : planes) {
    const float scale = glm::length(Vector3(plane));
    if (glm::dot(Vector3(plane), centre) + plane.w < -radius * scale) return false;
  }
  return true;
}

}  // namespace

// One draw call's worth of an object: adjacent visible chunks that need the same features.
struct Renderer::IndexRun {
  GLsizei firstIndex = 0;
  GLsizei indexCount = 0;
  unsigned features = 0;  // the shaders::kMesh… bits it is drawn with
};

// The locations of the uniforms set for every object are looked up once, at the
// compile: the driver finds a location by its name, and objects are drawn by the
// hundred each frame.
struct Renderer::MeshProgram {
  explicit MeshProgram(unsigned features)
      : program(fmt::format("mesh {}", features), shaders::MeshVertex(features), shaders::MeshFragment(features)),
        model(program.Uniform("uModel")),
        normalMatrix(program.Uniform("uNormalMatrix")),
        color(program.Uniform("uColor")),
        emission(program.Uniform("uEmission")),
        opacity(program.Uniform("uOpacity")) {}

  // Declared before the locations because members are initialised in this order, and the locations
  // are asked of the finished program.
  ShaderProgram program;
  int model;
  int normalMatrix;
  int color;
  int emission;
  int opacity;  // −1 in opaque programs
};

// The GL objects of one MeshData, deleted along with it. The weak pointer leaves the mesh's
// lifetime to its users; once it has expired, the next opaque pass erases this entry.
struct Renderer::GpuMesh {
  std::weak_ptr<const MeshData> source;
  GLuint vao = 0;
  // Slots 0 to 3 hold the vertex attributes of the same location number, slot 4 the indices.
  GLuint buffers[5] = {0, 0, 0, 0, 0};
  GLsizei indexCount = 0;
  std::vector<MeshChunk> chunks;

  ~GpuMesh() {
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &vao);
  }
};

Renderer::Renderer() : textures_(std::make_unique<TextureCache>()), flushWhileDrawing_(IsSoftwareRasteriser()) {
  // The feature bits index meshPrograms_ directly, so it needs an entry for every combination.
  static_assert(std::tuple_size_v<decltype(meshPrograms_)> == shaders::kMeshFeatureSets);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asked before the sample count, so a software rasteriser gets the smoothing target even if it
  // offers multisampling. At most one of the two targets exists, which Draw relies on when it
  // resolves.
  if (IsSoftwareRasteriser()) {
    smoothing_ = std::make_unique<EdgeSmoothingTarget>();
    Log::Info("[Render] A software rasteriser: edges are smoothed in one pass instead of multisampled");
  } else if (maxSamples >= 2) {
    multisample_ = std::make_unique<MultisampleTarget>(std::min(kSamples, static_cast<int>(maxSamples)));
  } else {
    Log::Warning("[Render] The driver offers no multisampling: edges are drawn without anti-aliasing");
  }
  // The sky takes its corners from a uniform and has no vertex attributes, yet a core profile
  // refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  // The attribute pointers remember the buffer bound when they are set, so this layout stays valid
  // when DrawSpriteBatch gives the same buffer new contents.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0 to 255 to 0 to 1 in the shader, the counterpart of PutColor.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVertexBuffer_);
  glGenBuffers(1, &overlayIndexBuffer_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_);
  // The index buffer binding is part of the vertex array, unlike the GL_ARRAY_BUFFER one; that is
  // why DrawOverlay binds only the vertex buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
  glBindVertexArray(0);
}

// The objects that own GL names of their own are released in the body, while the context must
// still be current; the programs go afterwards, as members.
Renderer::~Renderer() {
  meshes_.clear();
  textures_.reset();
  multisample_.reset();
  smoothing_.reset();
  glDeleteBuffers(1, &spriteBuffer_);
  glDeleteBuffers(1, &overlayVertexBuffer_);
  glDeleteBuffers(1, &overlayIndexBuffer_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// Edge smoothing counts as one sample, as does drawing straight to the window.
int Renderer::samples() const { return multisample_ != nullptr ? multisample_->samples() : 1; }

// Returns true when the scene goes to an offscreen target that Draw must resolve later, and false
// when it goes straight to the window. A target that fails to begin is dropped for good, so the
// warning appears once and not every frame.
bool Renderer::BeginSceneTarget(int width, int height) {
  // A window without area is turned away before a target is tried, so it cannot cost the renderer
  // its anti-aliasing.
  if (width <= 0 || height <= 0) return false;
  if (smoothing_ != nullptr) {
    if (smoothing_->Begin(width, height)) return true;
    Log::Warning("[Render] The driver cannot draw into a texture: edges are drawn without anti-aliasing");
    smoothing_.reset();
    return false;
  }
  if (multisample_ == nullptr) return false;
  if (multisample_->Begin(width, height)) return true;
  Log::Warning(fmt::format("[Render] The driver cannot draw {}x multisampled: edges are drawn without anti-aliasing",
                           multisample_->samples()));
  // Dropped after the message, which still reads its sample count.
  multisample_.reset();
  return false;
}

void Renderer::Draw(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  // Under an opaque full-window overlay (the loading screen of the first frames) the
  // scene does not show: it is left out, and with it the compiles of its programs.
  const bool sceneHidden = overlay_ != nullptr && OverlayCoversWindow(*overlay_, windowWidth, windowHeight);
  // Comes before the viewport and the clear, which act on whatever target is bound. It may also
  // drop smoothing_, so that pointer is tested only afterwards.
  const bool offscreen = !sceneHidden && BeginSceneTarget(drawableWidth, drawableHeight);
  // A software rasteriser's scene may be drawn smaller than the window (see
  // EdgeSmoothingTarget); the picture keeps the window's shape.
  const SceneSize scene = offscreen && smoothing_ != nullptr ? smoothing_->sceneSize()
                                                             : SceneSize{drawableWidth, drawableHeight};
  glViewport(0, 0, scene.width, scene.height);
  // A clear obeys the scissor box and the depth mask, so leftovers from earlier drawing would keep
  // parts of the old picture or its depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // A null camera, whether the scene is hidden or there is none, leaves a black background and
  // only the overlays are drawn.
  const Camera* camera = sceneHidden ? nullptr : Camera::Main();
  const Vector3 background = camera != nullptr ? camera->backgroundColor : Vector3(0.0f);
  glClearColor(background.r, background.g, background.b, 1.0f);
  // The sky covers every pixel that no mesh does, so with a sky only depth needs
  // clearing: one buffer less to write at every sample.
  const bool skyCovers = camera != nullptr && SkyBox::Current() != nullptr;
  glClear(skyCovers ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera != nullptr && drawableWidth > 0 && drawableHeight > 0) {
    // Taken from the window's drawable size even when the scene target is smaller, so the picture
    // is not stretched once it is resolved.
    const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera->VerticalFieldOfView(aspect)), aspect,
                                                       camera->nearClip, camera->farClip);
    const glm::mat4 viewProjection = projection * ViewOf(camera->transform());
    // The opaque meshes go first, so the depth test spares the sky the pixels they cover. The
    // translucent passes need the sky behind them to blend with, and the sprites, which write no
    // depth, come last.
    DrawMeshes(*camera, viewProjection, MeshPass::Opaque);
    DrawSky(*camera, viewProjection);
    DrawMeshes(*camera, viewProjection, MeshPass::TranslucentDepth);
    DrawMeshes(*camera, viewProjection, MeshPass::TranslucentColour);
    DrawSprites(*camera, viewProjection);
  }
  if (offscreen && smoothing_ != nullptr) smoothing_->ResolveToWindow();
  if (offscreen && multisample_ != nullptr) multisample_->ResolveToWindow();
  // Drawn after the resolve, so the overlays go to the window itself and are not smoothed with the
  // scene. The debug overlay comes second and lies over the other.
  for (const DrawList2D* list : {overlay_, debugOverlay_}) {
    if (list != nullptr) DrawOverlay(*list, drawableHeight, windowWidth, windowHeight);
  }
}

void Renderer::DrawSky(const Camera& camera, const glm::mat4& viewProjection) {
  const SkyBox* sky = SkyBox::Current();
  if (sky == nullptr) return;
  const SkyTheme theme = sky->material.theme;
  glEnable(GL_DEPTH_TEST);
  // Lets through a fragment whose depth equals the cleared value, which GL_LESS would refuse.
  glDepthFunc(GL_LEQUAL);
  // The sky leaves the depth alone, so translucent meshes and sprites are tested against the
  // meshes only.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const Vector3 eye = camera.transform().position();
  glActiveTexture(GL_TEXTURE0);
  // Made for the first sky drawn and kept for the following frames.
  if (noise_ == nullptr) noise_ = std::make_shared<const Image2D>(MakeNoiseImage(kNoiseSize, kNoiseSeed));
  glBindTexture(GL_TEXTURE_2D, textures_->Surface(noise_, false));
  glBindVertexArray(emptyVao_);
  if (shaders::kSkyThemeHasSurface.at(static_cast<std::size_t>(theme))) {
    // The part above the horizon gets its own program, so the two sides of the screen run
    // different shaders.
    const HorizonCut cut = CutAtHorizon(inverse, eye);
    DrawSkyPart(SkyProgram(theme, true), cut.above, *sky, inverse, eye);
    DrawSkyPart(SkyProgram(theme, false), cut.below, *sky, inverse, eye);
  } else {
    // The whole screen as a polygon in clip coordinates, for a theme without a surface. It uses
    // the same program variant as the part below the horizon does in other themes.
    const ScreenPolygon screen{{Vector2(-1.0f, -1.0f), Vector2(1.0f, -1.0f), Vector2(1.0f, 1.0f), Vector2(-1.0f, 1.0f)},
                               4};
    DrawSkyPart(SkyProgram(theme, false), screen, *sky, inverse, eye);
  }
  glDepthMask(GL_TRUE);
}

void Renderer::DrawSkyPart(const ShaderProgram& program, const ScreenPolygon& part, const SkyBox& sky,
                           const glm::mat4& inverseViewProjection, Vector3 eye) {
  // Fewer than three corners enclose nothing to draw.
  if (part.count < 3) return;
  const SkyTheme theme = sky.material.theme;
  const Vector3 zenith = ZenithColorOf(theme);
  const Fog fog = FogOf(theme);
  const Vector3 sun = LightingOf(theme).towardsSun;
  // The remainder is taken in double and only then narrowed to float: 3725.5 seconds becomes 125.5
  // with its fraction intact.
  const auto clock = static_cast<float>(std::fmod(Time::GameTime(), kSkyClockPeriod));
  program.Use();
  glUniformMatrix4fv(program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
  glUniform3fv(program.Uniform("uZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(fog.color));
  glUniform3fv(program.Uniform("uSunDirection"), 1, glm::value_ptr(sun));
  glUniform2f(program.Uniform("uFogRange"), fog.start, fog.end);
  glUniform1f(program.Uniform("uSurfaceHeight"), sky.material.surfaceHeight);
  glUniform1f(program.Uniform("uTime"), clock);
  glUniform1i(program.Uniform("uNoise"), 0);
  // The corners travel as uniforms, and their count is also the number of vertices drawn. A fan
  // fills the polygon as long as it is convex: four corners make two triangles.
  glUniform2fv(program.Uniform("uCorners"), part.count, glm::value_ptr(part.corners[0]));
  glDrawArrays(GL_TRIANGLE_FAN, 0, part.count);
}

const ShaderProgram& Renderer::SkyProgram(SkyTheme theme, bool aboveHorizon) {
  const auto index = static_cast<std::size_t>(theme);
  // Two slots per theme, the odd one for above the horizon: theme index 2 uses slots 4 and 5.
  std::unique_ptr<ShaderProgram>& program = skyPrograms_.at(index * 2 + (aboveHorizon ? 1 : 0));
  if (program == nullptr) {
    program = std::make_unique<ShaderProgram>(
        fmt::format("sky {}{}", EnumName(theme), aboveHorizon ? " above the horizon" : ""), shaders::kSkyVertex,
        shaders::SkyFragment(shaders::kSkyThemeFragments.at(index), aboveHorizon));
  }
  return *program;
}

// A translucent mesh's depth is laid first, then its colour is blended where it is
// the nearest surface, so it shows as one shell, not its inner faces one over another.
void Renderer::DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, MeshPass pass) {
  const bool opaque = pass == MeshPass::Opaque;
  // Done in the opaque pass alone, the first of the frame, and ahead of the early return below.
  // Dead entries must go before Upload looks anything up: meshes_ is keyed by address, and a new
  // mesh may sit where a freed one was and would be drawn with the old one's buffers.
  if (opaque) {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
    textures_->DropUnused();
  }
  const auto& renderers = MeshRenderer::Enabled().items();
  // An opacity below 1 belongs to the two translucent passes, 1 and above to the opaque one.
  const auto inPass = [opaque](const MeshRenderer* renderer) { return (renderer->material.opacity < 1.0f) != opaque; };
  // With nothing to draw in this pass, no state is touched and no program compiled.
  if (std::none_of(renderers.begin(), renderers.end(), inPass)) return;
  glEnable(GL_DEPTH_TEST);
  // The colour pass meets the very depth laid by the pass before it, so equal depth has to pass.
  // Both translucent passes choose the same features for an object and so run the same program,
  // which makes their depths agree.
  glDepthFunc(pass == MeshPass::TranslucentColour ? GL_LEQUAL : GL_LESS);
  glDepthMask(pass == MeshPass::TranslucentColour ? GL_FALSE : GL_TRUE);
  const GLboolean colourWritten = pass == MeshPass::TranslucentDepth ? GL_FALSE : GL_TRUE;
  glColorMask(colourWritten, colourWritten, colourWritten, colourWritten);
  // Meshes are wound clockwise seen from the front: back faces are dropped before
  // they are set up, which on software rasterisers is the calling thread's work.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  if (pass == MeshPass::TranslucentColour) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  const SkyBox* sky = SkyBox::Current();
  const Fog fog = sky != nullptr ? FogOf(sky->material.theme) : Fog{};
  const Lighting light = sky != nullptr ? LightingOf(sky->material.theme) : kPlainLighting;
  const Vector3 eye = camera.transform().position();
  const BlobShadow* blob = BlobShadow::Current();
  const bool blobPaints = blob != nullptr && blob->radius > 0.0f;
  const Vector3 blobCentre = blobPaints ? blob->transform().position() : Vector3(0.0f);
  const Vector3 blobUp = blobPaints ? blob->transform().up() : Vector3(0.0f, 1.0f, 0.0f);
  // The blob paints nothing farther from its centre than this.
  const float blobReach = blobPaints ? blob->radius + 0.5f : 0.0f;
  const bool fogShows = fog.end > fog.start;
  // The program of one set of features, compiled on first use and switched to only
  // when it changes; its scene-wide uniforms are set when a frame first draws with it.
  unsigned current = shaders::kMeshFeatureSets;
  // One bit per feature set, so set 5 is marked by 1 << 5 = 32. It starts empty in each call of
  // DrawMeshes, as the camera, light and fog may have changed since the last one.
  unsigned readied = 0;
  const auto useProgram = [&](unsigned features) -> const MeshProgram& {
    std::unique_ptr<MeshProgram>& slot = meshPrograms_.at(features);
    if (slot == nullptr) slot = std::make_unique<MeshProgram>(features);
    const MeshProgram& mesh = *slot;
    if (features == current) return mesh;
    current = features;
    const ShaderProgram& program = mesh.program;
    // Made current before any uniform is set, since glUniform writes to the program in use.
    program.Use();
    // Uniform values stay with their program, so switching back to one already prepared needs
    // nothing more.
    if ((readied & (1u << features)) != 0) return mesh;
    readied |= 1u << features;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(light.towardsSun));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(light.color));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(light.ambient));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(fog.color));
    glUniform2f(program.Uniform("uFogRange"), fog.start, fog.end);
    glUniform1i(program.Uniform("uTexture"), 0);
    // Without a blob no run gets the shadowed feature, so these values are not needed.
    if (blobPaints) {
      glUniform4f(program.Uniform("uBlob"), blobCentre.x, blobCentre.y, blobCentre.z, blob->radius);
      glUniform3fv(program.Uniform("uBlobUp"), 1, glm::value_ptr(blobUp));
      glUniform1f(program.Uniform("uBlobDarkness"), blob->darkness);
      glUniform3fv(program.Uniform("uBlobGlow"), 1, glm::value_ptr(blob->glow));
    }
    return mesh;
  };
  glActiveTexture(GL_TEXTURE0);
  // Meshes without vertex colours read this constant white instead.
  glVertexAttrib3f(3, 1.0f, 1.0f, 1.0f);
  const auto planes = FrustumPlanes(viewProjection);
  GLsizei trianglesSinceFlush = 0;
  for (MeshRenderer* renderer : renderers) {
    if (!inPass(renderer)) continue;
    const GpuMesh& gpu = Upload(renderer->Mesh());
    if (gpu.indexCount == 0) continue;
    const Material& material = renderer->material;
    const Transform& place = renderer->transform();
    // Read from the right: the mesh is scaled, then turned, then moved to its place.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), place.position()) *
                            glm::mat4_cast(place.rotation()) *
                            glm::scale(glm::mat4(1.0f), place.lossyScale());
    const Vector3 scale = glm::abs(place.lossyScale());
    // The largest axis decides, so the sphere still covers a chunk stretched unevenly: a scale of
    // (1, 2, 3) turns a radius of 0.5 into 1.5.
    const float largestScale = std::max({scale.x, scale.y, scale.z});
    const bool fogged = material.fog && fogShows;
    const unsigned features = (material.texture != nullptr ? shaders::kMeshTextured : 0u) |
                              (material.lit ? shaders::kMeshLit : 0u) | (fogged ? shaders::kMeshFogged : 0u) |
                              (opaque ? 0u : shaders::kMeshTranslucent);
    // Adjacent visible chunks are drawn together; only those the blob reaches pay for it.
    runs_.clear();
    for (const MeshChunk& chunk : gpu.chunks) {
      const Vector3 centre(world * glm::vec4(chunk.centre, 1.0f));
      const float radius = chunk.radius * largestScale;
      // Beyond the fog's end a surface is all fog: it is not drawn.
      const bool lost = fogged && glm::distance(centre, eye) - radius > fog.end;
      if (lost || !SphereVisible(planes, centre, radius)) continue;
      const bool shadowed = blobPaints && glm::distance(centre, blobCentre) < blobReach + radius;
      const IndexRun run{chunk.firstIndex, chunk.indexCount, features | (shadowed ? shaders::kMeshShadowed : 0u)};
      IndexRun* last = runs_.empty() ? nullptr : &runs_.back();
      // Joined only when the features match and the index ranges touch: chunks at 0 and 768, both
      // of 768 indices, become one run of 1536. A culled chunk in between leaves a gap and starts
      // a new run.
      if (last != nullptr && last->features == run.features && last->firstIndex + last->indexCount == run.firstIndex) {
        last->indexCount += run.indexCount;
      } else {
        runs_.push_back(run);
      }
    }
    if (runs_.empty()) continue;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale, where
    // the world matrix itself would tilt them.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    if (material.texture != nullptr) glBindTexture(GL_TEXTURE_2D, textures_->Surface(material.texture, true));
    // Pulls the depth slightly towards the viewer, so a decal lying on another surface wins the
    // depth test. It is switched off after this object, or the following ones would be shifted
    // too.
    if (material.decal) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -4.0f);
    }
    glBindVertexArray(gpu.vao);
    // The program holding this object's own uniforms.
    unsigned placedIn = shaders::kMeshFeatureSets;
    for (const IndexRun& run : runs_) {
      // The object's own uniforms are set again whenever the program changes, since each program
      // holds its own copy and may still have those of an earlier object. Runs that go plain,
      // shadowed, plain set them three times.
      if (run.features != placedIn) {
        const MeshProgram& mesh = useProgram(run.features);
        placedIn = run.features;
        glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(world));
        glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        glUniform3fv(mesh.color, 1, glm::value_ptr(material.color));
        glUniform3fv(mesh.emission, 1, glm::value_ptr(material.emission));
        // The location is −1 in an opaque program, and GL ignores a uniform set there, so no test
        // is needed.
        glUniform1f(mesh.opacity, material.opacity);
      }
      // GL wants the offset in bytes: first index 768 becomes 3072.
      glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
      trianglesSinceFlush += run.indexCount / 3;
      // Sixteen full chunks of 256 triangles reach the limit. The count runs on from object to
      // object, so many small meshes are flushed too.
      if (flushWhileDrawing_ && trianglesSinceFlush >= kTrianglesPerFlush) {
        glFlush();
        trianglesSinceFlush = 0;
      }
    }
    if (material.decal) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // The sky and the sprites are drawn without culling, and a clear obeys the colour and depth
  // masks, so these must not stay as the last pass left them. Blending is not put back; the passes
  // that follow set it for themselves.
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawSprites(const Camera& camera, const glm::mat4& viewProjection) {
  const Transform& eye = camera.transform();
  const Vector3 right = eye.right();
  const Vector3 up = eye.up();
  const Vector3 eyePosition = eye.position();
  glEnable(GL_DEPTH_TEST);
  // Sprites are hidden by nearer meshes but do not hide one another. They are blended in the order
  // of the lists, without sorting by distance.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // A batch binds a single texture, so the two kinds of particle are gathered and drawn
  // separately.
  DrawParticles(ParticleSprite::Disc, right, up, viewProjection);
  DrawParticles(ParticleSprite::Puff, right, up, viewProjection);

  // The same scratch vector that DrawParticles fills. It can be reused at once, as glBufferData
  // has already copied the earlier vertices.
  spriteVertices_.clear();
  for (const TrailRenderer* trail : TrailRenderer::Enabled().items()) {
    const auto& points = trail->points();
    // Starts at the second point, so a trail with fewer than two points adds nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vector3 from = points[i - 1].position;
      const Vector3 to = points[i].position;
      const Vector3 along = to - from;
      // At right angles both to the segment and to the line towards the eye, which turns the
      // strip's flat side to the camera. It shrinks to zero when two points coincide or the eye
      // looks straight along the segment; such a segment is skipped, as it has no direction to
      // normalise.
      const Vector3 side = glm::cross(along, eyePosition - from);
      if (glm::length(side) < 1e-6f) continue;
      const Vector3 offset = glm::normalize(side) * (0.5f * trail->width);
      SpriteVertex older{};
      SpriteVertex newer{};
      // Opacity falls with the point's age: 1.5 seconds of a 2 second trail leaves 0.25. PutColor
      // clamps the result to 0 for a point past its time.
      PutColor(older.rgba, trail->color, 1.0f - points[i - 1].age / trail->time);
      PutColor(newer.rgba, trail->color, 1.0f - points[i].age / trail->time);
      // Two triangles with the older point's colour at one end and the newer one's at the other,
      // so the fade runs smoothly along the segment.
      const std::pair<SpriteVertex, Vector3> strip[6] = {
          {older, from - offset}, {older, from + offset}, {newer, to + offset},
          {older, from - offset}, {newer, to + offset},   {newer, to - offset}};
      for (auto [vertex, position] : strip) {
        vertex.position = position;
        spriteVertices_.push_back(vertex);
      }
    }
  }
  DrawSpriteBatch(spriteVertices_, viewProjection, textures_->Surface(nullptr, false));
  glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(ParticleSprite sprite, const Vector3& right, const Vector3& up,
                             const glm::mat4& viewProjection) {
  const bool puff = sprite == ParticleSprite::Puff;
  spriteVertices_.clear();
  for (const ParticleSystem* system : ParticleSystem::Enabled().items()) {
    if (system->sprite != sprite) continue;
    for (const Particle& particle : system->particles()) {
      // The share of its life the particle has spent, 0 at birth and 1 at the end; the lifetime
      // must not be zero.
      const float t = particle.age / particle.lifetime;
      // Half the side of the square: a startSize of 0.5 with an endSizeScale of 2 gives 0.5 · 0.5
      // · 1.5 = 0.375 at mid-life.
      const float half = 0.5f * system->startSize * Lerp(1.0f, system->endSizeScale, t);
      const float fade = puff ? std::min(1.0f, t / kPuffFadeIn) * (1.0f - t) : 1.0f - t;
      SpriteVertex corner{};
      PutColor(corner.rgba, Lerp(system->startColor, system->endColor, t), system->startAlpha * fade);
      // The quad's half axes, turned by the particle's spin (puffs only: a disc looks
      // the same either way).
      Vector3 across = right * half;
      Vector3 along = up * half;
      if (puff) {
        // Spin counts turns: a spin of 0.25 starts a quarter turn round (1.57 radians), and at
        // mid-life kPuffTurn has added another 0.4.
        const float angle = 2.0f * std::numbers::pi_v<float> * particle.spin + kPuffTurn * t;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Both axes are turned by the same angle in the camera's plane, so the quad stays square
        // and keeps facing the camera.
        across = (right * c + up * s) * half;
        along = (up * c - right * s) * half;
      }
      // Particles may be kept in the object's own frame, so their stored position cannot be used
      // as it stands.
      const Vector3 at = system->WorldPosition(particle);
      const Vector3 a = at - across - along;
      const Vector3 b = at + across - along;
      const Vector3 c = at + across + along;
      const Vector3 d = at - across + along;
      const std::pair<Vector3, Vector2> quad[6] = {{a, {0, 0}}, {b, {1, 0}}, {c, {1, 1}},
                                                   {a, {0, 0}}, {c, {1, 1}}, {d, {0, 1}}};
      for (const auto& [position, uv] : quad) {
        corner.position = position;
        corner.uv = uv;
        spriteVertices_.push_back(corner);
      }
    }
  }
  // Returns before the image is made, so a kind of particle that never appears costs no image.
  if (spriteVertices_.empty()) return;
  std::shared_ptr<const Image2D>& image = spriteImages_.at(static_cast<std::size_t>(sprite));
  if (image == nullptr) {
    image = std::make_shared<const Image2D>(puff ? MakePuffImage(kSpriteImageSize, kPuffSeed)
                                                 : MakeDiscImage(kSpriteImageSize));
  }
  DrawSpriteBatch(spriteVertices_, viewProjection, textures_->Surface(image, false));
}

void Renderer::DrawSpriteBatch(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProjection,
                               unsigned texture) {
  // An empty batch also puts off compiling the sprite program.
  if (vertices.empty()) return;
  const ShaderProgram& program =
      CompiledOnUse(spriteProgram_, "sprite", shaders::kSpriteVertex, shaders::kSpriteFragment);
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(program.Uniform("uSprite"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(spriteVao_);
  // Needed although the vertex array is bound: glBufferData writes to the GL_ARRAY_BUFFER binding,
  // which a vertex array does not restore.
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void Renderer::DrawOverlay(const DrawList2D& list, int drawableHeight, int windowWidth,
                           int windowHeight) {
  // A window height of zero would also divide by zero in the scale below.
  if (list.batches.empty() || windowWidth <= 0 || windowHeight <= 0) return;
  // The order of the batches alone decides what lies on top, so they must be drawn as listed.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const ShaderProgram& program =
      CompiledOnUse(overlayProgram_, "overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
  program.Use();
  glUniform2f(program.Uniform("uScreen"), static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  glUniform1i(program.Uniform("uImage"), 0);
  // Looked up once here because it is set anew for every batch.
  const int vScale = program.Uniform("uVScale");
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  // Clip rectangles are in window pixels from the top; scissor boxes are in drawable
  // pixels from the bottom.
  const float scale = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
  for (const DrawBatch2D& batch : list.batches) {
    if (batch.indexCount == 0) continue;
    // A clip without width stands for no clipping at all, not for an empty box.
    if (batch.clip.width > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      // With 1440 drawable pixels for a window height of 720 the scale is 2: a clip at y = 100
      // with height 50 becomes a box 100 high, starting 1440 − 300 = 1140 from the bottom. The one
      // scale serves x as well, so both directions must have the same ratio.
      glScissor(static_cast<GLint>(batch.clip.x * scale),
                static_cast<GLint>(drawableHeight - (batch.clip.y + batch.clip.height) * scale),
                static_cast<GLsizei>(batch.clip.width * scale),
                static_cast<GLsizei>(batch.clip.height * scale));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const OverlayTexture texture = textures_->Overlay(batch.image);
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    glUniform1f(vScale, texture.vScale);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) *
                                           sizeof(std::uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
}

// Returns the GL copy of a mesh, made the first time it is seen. The mesh must not be null, and
// changes to its data after that first call do not reach the GPU. The reference holds until the
// entry is erased at the start of an opaque pass.
Renderer::GpuMesh& Renderer::Upload(const std::shared_ptr<const MeshData>& mesh) {
  auto& slot = meshes_[mesh.get()];
  if (slot) return *slot;
  slot = std::make_unique<GpuMesh>();
  slot->source = mesh;
  slot->indexCount = static_cast<GLsizei>(mesh->indices.size());
  slot->chunks = ChunksOf(*mesh);
  glGenVertexArrays(1, &slot->vao);
  glGenBuffers(5, slot->buffers);
  glBindVertexArray(slot->vao);
  // Attribute `location` from `values` of `components` floats each; optional ones
  // are left off when empty.
  const auto attribute = [&](GLuint location, const auto& values, GLint components) {
    // An attribute that is left off reads the context's constant value instead, which is how a
    // mesh without colours gets the white set in DrawMeshes.
    if (values.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, slot->buffers[location]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(values[0])),
                 values.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    // The bound buffer holds one attribute tightly packed, so the stride is the size of one
    // element and the offset zero.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(values[0]), nullptr);
  };
  attribute(0, mesh->positions, 3);
  attribute(1, mesh->normals, 3);
  attribute(2, mesh->uvs, 2);
  attribute(3, mesh->colors, 3);
  // Bound while the vertex array is, which records it, so DrawMeshes needs to bind nothing but the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->buffers[4]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot end up in this mesh's vertex array.
  glBindVertexArray(0);
  return *slot;
}

}  // namespace velkor::platform
