#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/render/enabled_list.h"
#include "platform/scene/component.h"

namespace velkor::platform {

class FieldCheck;

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  // How far the sprite is turned about the view axis, in turns (0 … 1), drawn at
  // emission so neighbouring puffs do not repeat one picture.
  float spin = 0.0f;
};

// The picture a particle is drawn with: a soft-edged disc (sparks, flames,
// confetti) or a textured puff of smoke.
enum class ParticleSprite { Disc, Puff };

template <>
struct EnumMembers<ParticleSprite> {
  static constexpr std::array<std::pair<ParticleSprite, std::string_view>, 2> values{
      {{ParticleSprite::Disc, "Disc"}, {ParticleSprite::Puff, "Puff"}}};
};

// Which way particles leave: within a cone about the object's forward axis, or in
// every direction alike (a burst seen from anywhere, as an explosion is).
enum class ParticleShape { Cone, Sphere };

template <>
struct EnumMembers<ParticleShape> {
  static constexpr std::array<std::pair<ParticleShape, std::string_view>, 2> values{
      {{ParticleShape::Cone, "Cone"}, {ParticleShape::Sphere, "Sphere"}}};
};

// Where particles live once emitted: left behind in the world (a trail of smoke), or
// carried along with the object (an effect that goes where its camera goes).
enum class ParticleSpace { World, Local };

template <>
struct EnumMembers<ParticleSpace> {
  static constexpr std::array<std::pair<ParticleSpace, std::string_view>, 2> values{
      {{ParticleSpace::World, "World"}, {ParticleSpace::Local, "Local"}}};
};

// CPU-simulated particles, drawn as camera-facing billboards that fade from the start
// colour, size and opacity to the end colour and size, clear. Particles leave along
// the object's forward axis within a cone (or in every direction), at the constant
// start speed. In world space a frame's emission is spread along the path the object
// moved in that frame, so a fast emitter leaves an even stream rather than a clump
// per frame; in local space particles are kept in the object's frame (gravity still
// pulls world-down) and move and turn with it.
class ParticleSystem final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::ParticleSystem";
  // The most particles one system holds, and so emits in one burst.
  static constexpr int kMaxParticles = 100000;

  int maxParticles = 1000;
  float startSpeed = 5.0f;
  float startLifetime = 1.0f;
  float startSize = 0.5f;
  // Size at the end of a particle's life as a share of startSize (1 keeps it).
  float endSizeScale = 1.0f;
  Vector3 startColor{1.0f, 1.0f, 1.0f};
  Vector3 endColor{1.0f, 1.0f, 1.0f};
  // Opacity at birth; it fades to clear over the life.
  float startAlpha = 1.0f;
  ParticleSprite sprite = ParticleSprite::Disc;
  ParticleSpace simulationSpace = ParticleSpace::World;
  float emissionRate = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles emitted at once on Play
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.0f;     // degrees from the forward axis
  float gravity = 0.0f;        // units per second², downwards
  float duration = 5.0f;       // length of one loop, or the emitting time without looping
  bool looping = true;
  bool playOnAwake = true;

  template <class V>
  void Fields(V& v) {
    v("maxParticles", maxParticles);
    v("startSpeed", startSpeed);
    v("startLifetime", startLifetime);
    v("startSize", startSize);
    v("endSizeScale", endSizeScale);
    v("startColor", startColor);
    v("endColor", endColor);
    v("startAlpha", startAlpha);
    v("sprite", sprite);
    v("simulationSpace", simulationSpace);
    v("emissionRate", emissionRate);
    v("burstCount", burstCount);
    v("shape", shape);
    v("coneAngle", coneAngle);
    v("gravity", gravity);
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
  }
  // maxParticles and burstCount from 0 to kMaxParticles.
  void Validate(const FieldCheck& check) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Enabled().Remove(*this); }
  void Update() override;

  // Starts emitting (again), with the burst; live particles stay.
  void Play();
  // Stops emitting; live particles run out their lifetime.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Removes every live particle.
  void Clear();
  // Changing the cap removes the oldest particles above it.
  void SetMaxParticles(int count);
  int particleCount() const { return static_cast<int>(particles_.size() - firstLive_); }
  // The live particles, oldest first, in the simulation space (see WorldPosition).
  std::span<const Particle> particles() const { return std::span(particles_).subspan(firstLive_); }
  // Where a particle of this system is in the world.
  Vector3 WorldPosition(const Particle& particle) const;

  // Advances the simulation by `seconds` (Update does so by the frame time).
  void Simulate(float seconds);

  static EnabledList<ParticleSystem>& Enabled();

 private:
  // Emits `count` particles spread evenly in time over the last `seconds`, along the
  // object's path from `from` to where it is now; each starts as old as its moment.
  void Emit(int count, Vector3 from, float seconds);
  // Drops the dead particles before firstLive_ when `count` more would not fit.
  void MakeRoom(int count);
  // Removes the `count` particles whose lifetime has run out.
  void RemoveDead(std::size_t count);
  Vector2 PointInUnitDisc();
  // A direction drawn evenly over the whole sphere.
  Vector3 DirectionOnSphere();
  float NextUnit();

  // Particles of one system die in the order they were born while startLifetime
  // stays, so the dead are passed over by firstLive_ and only dropped from the
  // store's front when it needs room, rather than moving every survivor each frame.
  std::vector<Particle> particles_;
  std::size_t firstLive_ = 0;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  // Where the object was at the end of the last simulated frame.
  Vector3 lastOrigin_{0.0f, 0.0f, 0.0f};
  std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace velkor::platform
