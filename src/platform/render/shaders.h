#pragma once

#include <array>
#include <string>
#include <string_view>

// GLSL sources, valid both as GLSL 3.30 core and GLSL ES 3.00 (no #version line).
namespace velkor::platform::shaders {

// The mesh vertex shader works out the light (the sun's diffuse and the ambient) and
// the fog of each vertex, which the pixels between interpolate: the meshes are lit
// diffusely only, and their triangles are small beside the fog's range, so this looks
// the same as per pixel while sparing software rasterisers, for which every pixel's
// instruction counts, a normalize, a square root and a division a pixel. Its optional
// parts stand under the same #defines as the fragment shader's (see MeshVertex).
inline constexpr std::string_view kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec3 vWorld;
out vec2 vUv;
out vec3 vColor;
out vec3 vLight;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  vLight = vec3(1.0);
#ifdef LIT
  float diffuse = max(dot(normalize(uNormalMatrix * aNormal), uLightDirection), 0.0);
  vLight = uAmbient + uLightColor * diffuse;
#endif
  vFog = 0.0;
#ifdef FOGGED
  vFog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
#endif
  gl_Position = uViewProjection * world;
}
)";

// The optional parts of the mesh fragment shader, one bit each. A program is compiled
// for each set a frame draws with, because software rasterisers run every branch of a
// shader, taken or not: a plain coloured mesh then pays for no texture read, blob or fog.
inline constexpr unsigned kMeshTextured = 1;
inline constexpr unsigned kMeshLit = 2;
inline constexpr unsigned kMeshFogged = 4;
inline constexpr unsigned kMeshShadowed = 8;
inline constexpr unsigned kMeshTranslucent = 16;
inline constexpr unsigned kMeshFeatureSets = 32;

// A texel's alpha is how much of it glows: shown at its full colour whatever the
// light, for road markings. The blob (uBlob: centre and radius) darkens and tints the
// surfaces lying within half a unit of its plane, a hovering object's shadow on the
// ground. A translucent surface (a ghost) is drawn at uOpacity over what lies behind.
// Each optional part stands under its #define (see MeshFragment).
inline constexpr std::string_view kMeshFragmentBody = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec3 vColor;
in vec3 vLight;
in float vFog;
uniform vec3 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec4 uBlob;
uniform vec3 uBlobUp;
uniform float uBlobDarkness;
uniform vec3 uBlobGlow;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  vec3 albedo = uColor * vColor;
  float glow = 0.0;
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  albedo *= texel.rgb;
  glow = texel.a;
#endif
  vec3 color = albedo;
#ifdef LIT
  color = mix(albedo * vLight, albedo, glow);
#endif
  color += uEmission;
#ifdef SHADOWED
  vec3 offset = vWorld - uBlob.xyz;
  float above = dot(offset, uBlobUp);
  float across = length(offset - above * uBlobUp) / uBlob.w;
  float blob = (1.0 - smoothstep(0.3, 1.0, across)) * (1.0 - smoothstep(0.2, 0.5, abs(above)));
  color = color * (1.0 - uBlobDarkness * blob) + uBlobGlow * blob;
#endif
#ifdef FOGGED
  color = mix(color, uFogColor, vFog);
#endif
#ifdef TRANSLUCENT
  fragColor = vec4(color, uOpacity);
#else
  fragColor = vec4(color, 1.0);
#endif
}
)";

// A mesh shader's source with the parts of `features` (kMesh… bits): their #defines
// in front of the body.
inline std::string WithMeshFeatures(unsigned features, std::string_view body) {
  std::string source;
  if ((features & kMeshTextured) != 0) source.append("#define TEXTURED\n");
  if ((features & kMeshLit) != 0) source.append("#define LIT\n");
  if ((features & kMeshFogged) != 0) source.append("#define FOGGED\n");
  if ((features & kMeshShadowed) != 0) source.append("#define SHADOWED\n");
  if ((features & kMeshTranslucent) != 0) source.append("#define TRANSLUCENT\n");
  return source.append(body);
}
inline std::string MeshVertex(unsigned features) { return WithMeshFeatures(features, kMeshVertexBody); }
inline std::string MeshFragment(unsigned features) { return WithMeshFeatures(features, kMeshFragmentBody); }

// One triangle over the whole screen, for the edge-smoothing pass.
inline constexpr std::string_view kFullScreenVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky: a convex part of the screen at the far plane (uCorners, a triangle fan),
// drawn after the opaque meshes so only uncovered pixels are shaded. The view ray runs
// from the eye to the far plane, whose points are an affine function of the screen
// position, so the ray is worked out at the corners and interpolated instead of
// rebuilt at every pixel.
inline constexpr std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCorners[5];
out vec3 vRay;
void main() {
  vec2 ndc = uCorners[gl_VertexID];
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPosition;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The sky's fragment shader is this shared part followed by one theme's SkyColor:
// a program per theme, because software rasterisers run every branch of a shader,
// taken or not, and three themes in one shader cost them three skies a pixel. For the
// same reason a theme with a surface has two programs, one for the part of the screen
// above the horizon (compiled with ABOVE_HORIZON: the dome and the sun) and one for
// the part below it (the surface plane); a ray on the wrong side of the cut, at most
// a pixel from it, gets the horizon colour, which both sides reach there.
// Noise comes from a tiling texture whose four channels are four octaves, so one
// read gives a whole fractal sum and its mipmaps smooth the far sea and clouds
// instead of breaking them into streaks. The sea and the cloud layer are a plane at
// uSurfaceHeight, fogged like the meshes, so at the horizon they reach exactly the
// sky's horizon colour and there is no seam.
inline constexpr std::string_view kSkyFragmentCommon = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec2 uFogRange;
uniform float uSurfaceHeight;
uniform float uTime;
uniform sampler2D uNoise;
out vec4 fragColor;

const vec4 kOctaves = vec4(0.5, 0.25, 0.15, 0.1);

// A hash without sin(), which software rasterisers evaluate slowly.
float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}

float Fbm(vec2 p) {
  return dot(texture(uNoise, p), kOctaves);
}

float FogAt(float distanceToEye) {
  return clamp((distanceToEye - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}

// Where the ray meets the surface plane; negative when it never does.
float SurfaceDistance(vec3 dir) {
  float below = uCameraPosition.y - uSurfaceHeight;
  return (dir.y < 0.0 && below > 0.0) ? below / -dir.y : -1.0;
}

vec3 Dome(vec3 dir, float haze) {
  return mix(uHorizon, uZenith, smoothstep(0.0, haze, dir.y));
}

vec3 SkyColor(vec3 dir);

void main() {
  fragColor = vec4(SkyColor(normalize(vRay)), 1.0);
}
)";

inline constexpr std::string_view kOceanSkyFragment = R"(
#ifdef ABOVE_HORIZON
vec3 SkyColor(vec3 dir) {
  float sun = max(dot(dir, uSunDirection), 0.0);
  float sun2 = sun * sun;
  float sun8 = sun2 * sun2 * sun2 * sun2;
  vec3 sky = Dome(dir, 0.55);
  float disc = smoothstep(0.9993, 0.9997, sun);
  return sky + vec3(1.0, 0.93, 0.75) * (disc * 1.5 + sun8 * sun8 * 0.25);
}
#else
vec3 SkyColor(vec3 dir) {
  float reach = SurfaceDistance(dir);
  if (reach < 0.0) return uHorizon;
  vec2 p = uCameraPosition.xz + dir.xz * reach;
  // The chop's lattice is turned against the swell's, so seen from above the two
  // value-noise grids do not line up into blocks.
  vec4 swell = texture(uNoise, p * 0.0041 + uTime * vec2(0.012, 0.007));
  vec4 chop = texture(uNoise, mat2(0.0098, 0.0074, -0.0074, 0.0098) * p - uTime * vec2(0.03, 0.045));
  float height = dot(swell, kOctaves) * 0.6 + dot(chop, kOctaves) * 0.4;
  // Slopes from the octaves' differences: cheap, and enough to catch the light.
  vec3 normal = normalize(vec3(swell.g - chop.b, 2.2, swell.b - chop.g));
  float facing = max(dot(-dir, normal), 0.0);
  float fresnel = 1.0 - facing;
  fresnel *= fresnel * fresnel;
  vec3 water = mix(vec3(0.02, 0.20, 0.38), vec3(0.06, 0.46, 0.58), smoothstep(0.3, 0.7, height));
  water = mix(water, uHorizon * 0.9, fresnel * 0.8);
  float glint = max(dot(reflect(dir, normal), uSunDirection), 0.0);
  glint *= glint;
  glint *= glint;
  glint *= glint;
  water += vec3(1.0, 0.95, 0.85) * glint * glint * 0.8;
  water += vec3(0.85, 0.95, 1.0) * smoothstep(0.66, 0.78, height) * 0.35;
  return mix(water, uHorizon, FogAt(reach));
}
#endif
)";

// The starfield's base is the zenith colour everywhere; the horizon colour (the
// fog) is its mean with the nebula.
inline constexpr std::string_view kSpaceSkyFragment = R"(
vec3 SkyColor(vec3 dir) {
  // The nebula from three planar reads, blended by the ray's axes (no seams).
  vec3 weight = dir * dir;
  float nebula = Fbm(dir.yz * 0.6) * weight.x + Fbm(dir.zx * 0.6 + 0.37) * weight.y +
                 Fbm(dir.xy * 0.6 + 0.71) * weight.z;
  float veil = smoothstep(0.45, 0.8, nebula);
  vec3 color = uZenith;
  color += vec3(0.30, 0.07, 0.42) * veil * veil + vec3(0.03, 0.16, 0.24) * smoothstep(0.55, 0.9, nebula);
  vec3 cell = floor(dir * 260.0);
  float star = Hash(cell);
  color += vec3(0.9, 0.95, 1.0) * step(0.9965, star) * (star - 0.9965) * 285.0;
  return color;
}
)";

inline constexpr std::string_view kCloudSkyFragment = R"(
// The sunset's glow, on the dome and on the tops of the clouds alike.
vec3 SunGlow(vec3 dir) {
  float sun = max(dot(dir, uSunDirection), 0.0);
  float sun2 = sun * sun;
  float sun4 = sun2 * sun2;
  return vec3(1.0, 0.62, 0.28) * sun4 * sun4 * 0.55 + vec3(1.0, 0.85, 0.5) * sun4 * 0.12;
}
#ifdef ABOVE_HORIZON
vec3 SkyColor(vec3 dir) {
  float disc = smoothstep(0.9975, 0.9985, max(dot(dir, uSunDirection), 0.0));
  return Dome(dir, 0.7) + SunGlow(dir) + vec3(1.0, 0.9, 0.6) * disc;
}
#else
vec3 SkyColor(vec3 dir) {
  float reach = SurfaceDistance(dir);
  if (reach < 0.0) return uHorizon;
  vec2 p = uCameraPosition.xz + dir.xz * reach;
  vec4 noise = texture(uNoise, p * 0.0011 + uTime * vec2(0.0088, 0.0035));
  float banks = dot(noise, kOctaves);
  float puffs = dot(noise, vec4(0.0, 0.2, 0.35, 0.45));
  float cover = smoothstep(0.38, 0.62, banks * 0.7 + puffs * 0.3);
  vec3 gap = vec3(0.42, 0.30, 0.50);
  vec3 shade = mix(vec3(0.62, 0.46, 0.62), vec3(1.0, 0.82, 0.70), smoothstep(0.4, 0.75, puffs));
  vec3 layer = mix(gap, shade, cover) + SunGlow(dir) * cover;
  return mix(layer, uHorizon, FogAt(reach));
}
#endif
)";

// Each theme's part of the sky's fragment shader, in the order of SkyTheme, and
// whether it has a surface below the horizon (and so a program for each side).
inline constexpr std::array<std::string_view, 3> kSkyThemeFragments = {kOceanSkyFragment, kSpaceSkyFragment,
                                                                       kCloudSkyFragment};
inline constexpr std::array<bool, 3> kSkyThemeHasSurface = {true, false, true};

// The whole fragment shader of the sky of one theme's part, for the part of the
// screen above the horizon or the rest.
inline std::string SkyFragment(std::string_view themeFragment, bool aboveHorizon) {
  return std::string(aboveHorizon ? "#define ABOVE_HORIZON\n" : "").append(kSkyFragmentCommon).append(themeFragment);
}

// The edge-smoothing pass of software rasterisers over the single-sampled scene: a
// pixel on an edge of enough contrast (in luma) is blended with its neighbour across
// the edge, by half of how far it stands out from the mean of its four neighbours.
// Along a straight slanted edge that gives the pixels on either side of each step a
// quarter of the other side's colour, close to what multisampling shows, from five
// unfiltered reads a pixel.
inline constexpr std::string_view kEdgeSmoothingFragment = R"(
precision highp float;
uniform sampler2D uScene;
uniform ivec2 uLast;
out vec4 fragColor;

float Luma(vec3 color) {
  return dot(color, vec3(0.299, 0.587, 0.114));
}

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 centre = texelFetch(uScene, p, 0).rgb;
  vec3 up = texelFetch(uScene, ivec2(p.x, min(p.y + 1, uLast.y)), 0).rgb;
  vec3 down = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 right = texelFetch(uScene, ivec2(min(p.x + 1, uLast.x), p.y), 0).rgb;
  vec3 left = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  float c = Luma(centre);
  float u = Luma(up);
  float d = Luma(down);
  float r = Luma(right);
  float l = Luma(left);
  float lowest = min(c, min(min(u, d), min(r, l)));
  float highest = max(c, max(max(u, d), max(r, l)));
  float range = highest - lowest;
  float standOut = clamp(abs(0.25 * (u + d + r + l) - c) / max(range, 1e-4), 0.0, 1.0);
  float blend = 0.5 * standOut * step(max(0.04, highest * 0.125), range);
  // An edge running across the picture changes most between the pixels above and below.
  bool acrossIsVertical = abs(u + d - 2.0 * c) >= abs(r + l - 2.0 * c);
  vec3 across = acrossIsVertical ? (abs(u - c) >= abs(d - c) ? up : down) : (abs(r - c) >= abs(l - c) ? right : left);
  fragColor = vec4(mix(centre, across, blend), 1.0);
}
)";

// The smoothed scene, drawn smaller than the window, stretched over it: one filtered
// (bilinear) read a pixel.
inline constexpr std::string_view kStretchFragment = R"(
precision highp float;
uniform sampler2D uPicture;
uniform vec2 uWindow;
out vec4 fragColor;
void main() {
  fragColor = vec4(textureLod(uPicture, gl_FragCoord.xy / uWindow, 0.0).rgb, 1.0);
}
)";

// Particles and trails: coloured world-space triangles, each colour times a mask's
// texel (a particle's disc or puff; plain white for trails).
inline constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kSpriteFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprite;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uSprite, vUv);
}
)";

// The 2-D overlay in window pixels. Colours arrive as the bytes of 0xRRGGBBAA on a
// little-endian machine, that is A, B, G, R.
inline constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uVScale;  // the image's height over its texture's
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, aUv.y * uVScale);
  vColor = aColor.wzyx;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr std::string_view kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  fragColor = texture(uImage, vUv) * vColor;
}
)";

}  // namespace velkor::platform::shaders
