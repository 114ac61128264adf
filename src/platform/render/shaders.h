#pragma once

#include <string_view>

// GLSL sources, valid both as GLSL 3.30 core and GLSL ES 3.00 (no #version line).
namespace velkor::platform::shaders {

inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr std::string_view kMeshFragment = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 color = uColor;
  if (uLit > 0.5) {
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    color = uColor * (uAmbient + uLightColor * diffuse);
  }
  color += uEmission;
  float fog = 0.0;
  if (uFogRange.y > uFogRange.x) {
    float distanceToEye = distance(vWorld, uCameraPosition);
    fog = clamp((distanceToEye - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  }
  fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

// One triangle over the whole screen at the far plane, drawn after the opaque meshes
// so only uncovered pixels are shaded; the fragment shader rebuilds the view ray.
inline constexpr std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr std::string_view kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform int uTheme;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;

// A hash without sin(), which software rasterisers evaluate slowly.
float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}

float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(Hash(i), Hash(i + vec3(1.0, 0.0, 0.0)), f.x);
  float b = mix(Hash(i + vec3(0.0, 1.0, 0.0)), Hash(i + vec3(1.0, 1.0, 0.0)), f.x);
  float c = mix(Hash(i + vec3(0.0, 0.0, 1.0)), Hash(i + vec3(1.0, 0.0, 1.0)), f.x);
  float d = mix(Hash(i + vec3(0.0, 1.0, 1.0)), Hash(i + vec3(1.0, 1.0, 1.0)), f.x);
  return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

float Fbm(vec3 p) {
  float sum = 0.0;
  float amplitude = 0.5;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(p);
    p *= 2.03;
    amplitude *= 0.5;
  }
  return sum;
}

vec3 Ocean(vec3 dir) {
  if (dir.y >= 0.0) {
    vec3 sky = mix(uHorizon, uZenith, pow(dir.y, 0.45));
    float sun = pow(max(dot(dir, normalize(vec3(0.3, 0.5, 0.8))), 0.0), 256.0);
    return sky + vec3(1.0, 0.95, 0.8) * sun;
  }
  float depth = pow(-dir.y, 0.35);
  vec3 sea = mix(vec3(0.30, 0.55, 0.68), vec3(0.02, 0.16, 0.36), depth);
  float ripple = Noise(vec3(dir.xz / max(-dir.y, 0.02) * 4.0, 0.0));
  return sea + vec3(0.05) * ripple;
}

vec3 Space(vec3 dir) {
  float nebula = Fbm(dir * 2.5);
  vec3 color = uZenith + vec3(0.35, 0.08, 0.45) * pow(nebula, 3.0) * 1.6
             + vec3(0.05, 0.25, 0.35) * pow(Fbm(dir * 4.0 + 7.0), 4.0) * 1.5;
  vec3 cell = floor(dir * 240.0);
  float star = step(0.996, Hash(cell));
  return color + vec3(star);
}

vec3 Cloud(vec3 dir) {
  if (dir.y >= 0.0) {
    vec3 sky = mix(uHorizon, uZenith, pow(dir.y, 0.6));
    float sun = pow(max(dot(dir, normalize(vec3(-0.2, 0.08, 1.0))), 0.0), 64.0);
    return sky + vec3(1.0, 0.7, 0.3) * sun;
  }
  vec2 layer = dir.xz / max(-dir.y, 0.03);
  float cover = smoothstep(0.35, 0.75, Fbm(vec3(layer * 0.8, 1.0)));
  vec3 below = mix(vec3(0.55, 0.40, 0.55), vec3(0.98, 0.80, 0.72), cover);
  return mix(uHorizon, below, smoothstep(0.0, 0.15, -dir.y));
}

void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  // Branches rather than a selection, so only the theme's own shading runs.
  vec3 color;
  if (uTheme == 0) {
    color = Ocean(dir);
  } else if (uTheme == 1) {
    color = Space(dir);
  } else {
    color = Cloud(dir);
  }
  fragColor = vec4(color, 1.0);
}
)";

// Particles and trails: coloured world-space triangles, rounded sprites when asked.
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
uniform float uRound;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  if (uRound > 0.5) alpha *= 1.0 - smoothstep(0.5, 1.0, length(vUv * 2.0 - 1.0));
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// The 2-D overlay in window pixels. Colours arrive as the bytes of 0xRRGGBBAA on a
// little-endian machine, that is A, B, G, R.
inline constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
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
