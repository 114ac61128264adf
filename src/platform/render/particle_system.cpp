#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/time.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/transform.h"

namespace velkor::platform {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// An object switched on again (a pooled copy placed anew) emits from where it is.
void ParticleSystem::OnEnable() {
  lastOrigin_ = transform().position();
  Enabled().Add(*this);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0.0f;
  emitDebt_ = 0.0f;
  lastOrigin_ = transform().position();
  Emit(burstCount, lastOrigin_, 0.0f);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  firstLive_ = 0;
}

void ParticleSystem::Validate(const FieldCheck& check) const {
  for (const auto& [name, value] : {std::pair{"maxParticles", maxParticles}, std::pair{"burstCount", burstCount}}) {
    if (value < 0 || value > kMaxParticles) check.Fail(name, fmt::format("expected a count from 0 to {}", kMaxParticles));
  }
}

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles = std::max(count, 0);
  const auto cap = static_cast<std::size_t>(maxParticles);
  const std::size_t live = particles_.size() - firstLive_;
  if (live > cap) firstLive_ += live - cap;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == ParticleSpace::Local ? transform().TransformPoint(particle.position) : particle.position;
}

void ParticleSystem::Simulate(float seconds) {
  const Vector3 down(0.0f, -gravity * seconds, 0.0f);
  const Vector3 fall = simulationSpace == ParticleSpace::Local ? transform().InverseTransformDirection(down) : down;
  std::size_t dead = 0;
  for (auto particle = particles_.begin() + static_cast<std::ptrdiff_t>(firstLive_); particle != particles_.end();
       ++particle) {
    particle->age += seconds;
    particle->velocity += fall;
    particle->position += particle->velocity * seconds;
    if (particle->age >= particle->lifetime) ++dead;
  }
  RemoveDead(dead);

  const Vector3 from = lastOrigin_;
  lastOrigin_ = transform().position();
  if (!playing_) return;
  playTime_ += seconds;
  emitDebt_ += emissionRate * seconds;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due, from, seconds);
  if (playTime_ < duration) return;
  if (!looping) {
    playing_ = false;
    return;
  }
  // Each loop of the duration starts with the burst again.
  playTime_ -= duration;
  Emit(burstCount, lastOrigin_, 0.0f);
}

void ParticleSystem::Emit(int count, Vector3 from, float seconds) {
  const int room = maxParticles - particleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  MakeRoom(count);
  const Transform& place = transform();
  const bool local = simulationSpace == ParticleSpace::Local;
  const Vector3 origin = local ? Vector3(0.0f) : place.position();
  // One matrix for the whole batch: cheaper per particle than turning by the quaternion.
  const glm::mat3 turn = local ? glm::mat3(1.0f) : glm::mat3_cast(place.rotation());
  const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
  const Vector3 path = local ? Vector3(0.0f) : from - origin;
  const float share = 1.0f / static_cast<float>(count);
  // Oldest first: the i-th left (count − 1 − i) / count of the way back along the path.
  for (int i = 0; i < count; ++i) {
    const float back = static_cast<float>(count - 1 - i) * share;
    const float age = back * seconds;
    if (age >= startLifetime) continue;
    // The direction (x, y, 1) with (x, y) within the cone's disc of radius `spread`;
    // its length is sqrt(x² + y² + 1), so it is scaled to the speed at once.
    Vector3 velocity;
    if (shape == ParticleShape::Sphere) {
      velocity = startSpeed * DirectionOnSphere();
    } else {
      const Vector2 across = spread * PointInUnitDisc();
      const float scale = startSpeed / std::sqrt(glm::dot(across, across) + 1.0f);
      velocity = turn * Vector3(across.x * scale, across.y * scale, scale);
    }
    // Written in place: a particle built aside and copied in stalls on its own stores.
    Particle& particle = particles_.emplace_back();
    particle.position = origin + path * back + velocity * age;
    particle.velocity = velocity;
    particle.age = age;
    particle.lifetime = startLifetime;
    particle.spin = NextUnit();
  }
}

void ParticleSystem::MakeRoom(int count) {
  const std::size_t needed = particles_.size() + static_cast<std::size_t>(count);
  if (needed <= particles_.capacity() || firstLive_ == 0) return;
  particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(firstLive_));
  firstLive_ = 0;
  // Room for as many again as live and new, so survivors move only now and then.
  particles_.reserve(2 * (particles_.size() + static_cast<std::size_t>(count)));
}

void ParticleSystem::RemoveDead(std::size_t count) {
  const auto dead = [](const Particle& p) { return p.age >= p.lifetime; };
  const auto live = particles_.begin() + static_cast<std::ptrdiff_t>(firstLive_);
  const auto survivor = std::find_if_not(live, particles_.end(), dead);
  firstLive_ = static_cast<std::size_t>(survivor - particles_.begin());
  // A startLifetime changed while particles live can leave dead ones behind younger ones.
  if (static_cast<std::size_t>(survivor - live) < count) {
    particles_.erase(std::remove_if(survivor, particles_.end(), dead), particles_.end());
  }
}

// Drawn in the disc's square and kept when inside: evenly spread over the disc,
// without the sine, cosine and square root of a drawn angle and radius.
Vector2 ParticleSystem::PointInUnitDisc() {
  for (;;) {
    const Vector2 point(2.0f * NextUnit() - 1.0f, 2.0f * NextUnit() - 1.0f);
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

// Drawn in the ball's cube and kept when inside (and not at its very centre), then
// made unit length: even over the sphere.
Vector3 ParticleSystem::DirectionOnSphere() {
  for (;;) {
    const Vector3 point(2.0f * NextUnit() - 1.0f, 2.0f * NextUnit() - 1.0f, 2.0f * NextUnit() - 1.0f);
    const float length = glm::dot(point, point);
    if (length <= 1.0f && length > 1e-6f) return point / std::sqrt(length);
  }
}

// A small generator of its own, so effects never change the game's random sequence.
float ParticleSystem::NextUnit() {
  randomState_ ^= randomState_ << 13;
  randomState_ ^= randomState_ >> 17;
  randomState_ ^= randomState_ << 5;
  return static_cast<float>(randomState_ >> 8) / 16777216.0f;
}

EnabledList<ParticleSystem>& ParticleSystem::Enabled() {
  static EnabledList<ParticleSystem> list;
  return list;
}

}  // namespace velkor::platform
