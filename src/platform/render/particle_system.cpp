#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/time.h"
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

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles = std::max(count, 0);
  const auto cap = static_cast<std::size_t>(maxParticles);
  if (particles_.size() > cap) {
    particles_.erase(particles_.begin(),
                     particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() - cap));
  }
}

void ParticleSystem::Simulate(float seconds) {
  const Vector3 fall(0.0f, -gravity * seconds, 0.0f);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity += fall;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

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
  const Transform& place = transform();
  const Vector3 origin = place.position();
  // One matrix for the whole batch: cheaper per particle than turning by the quaternion.
  const glm::mat3 turn = glm::mat3_cast(place.rotation());
  const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
  // Oldest first: the i-th left (count − 1 − i) / count of the way back along the path.
  for (int i = 0; i < count; ++i) {
    const float back = static_cast<float>(count - 1 - i) / static_cast<float>(count);
    const float age = back * seconds;
    if (age >= startLifetime) continue;
    const float angle = 6.28318530718f * NextUnit();
    const float radius = spread * std::sqrt(NextUnit());
    const Vector3 local(radius * std::cos(angle), radius * std::sin(angle), 1.0f);
    const Vector3 velocity = turn * glm::normalize(local) * startSpeed;
    particles_.push_back({Lerp(origin, from, back) + velocity * age, velocity, age, startLifetime});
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
