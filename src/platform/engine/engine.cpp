/*
 * Runs one world and its systems through each frame: Simulate advances the clock and the game,
 * Draw shows the result, and Step does both. Fixed time left over from a frame stays in the global
 * Time clock, so it carries into the next Simulate whether or not Draw ran between.
 */
#include "platform/engine/engine.h"

#include "platform/core/time.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene_manager.h"
#include "platform/schedule/real_time_clock.h"
#include "platform/schedule/scheduler.h"

namespace velkor::platform {

Engine::Engine(const WorldSettings& settings) { world_.emplace(settings); }

Engine::~Engine() = default;

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  // Asked before the move below leaves `system` empty.
  if (system->DrawsFrames()) world_->SetFramesDrawn(true);
  systems_.push_back(std::move(system));
}

void Engine::Step(float realSeconds) {
  Simulate(realSeconds);
  Draw();
}

void Engine::Simulate(float realSeconds) {
  Time::BeginFrame(realSeconds);
  for (const auto& system : systems_) system->PollInput();
  Lifecycle& lifecycle = world_->lifecycle();
  lifecycle.RunStarts();
  RunFixedSteps();
  lifecycle.RunHook(FrameHook::Update);
  world_->scheduler().RunDue();
  // Unscaled, so these timers run on while the time scale is 0.
  world_->realTime().Advance(Time::UnscaledDeltaTime());
  lifecycle.RunHook(FrameHook::LateUpdate);
  lifecycle.FlushDestroys();
  world_->scenes().ProcessPendingLoad();
  for (const auto& system : systems_) system->EndFrame();
}

void Engine::Draw() {
  for (const auto& system : systems_) system->PrepareRender();
  for (const auto& system : systems_) system->Render();
}

void Engine::RenewWorld() {
  // Copied by value, since the world that supplies them is destroyed before its successor is
  // built.
  const WorldSettings settings = world_->settings();
  const bool drawn = world_->framesDrawn();
  world_.reset();
  world_.emplace(settings);
  world_->SetFramesDrawn(drawn);
}

// The accumulator is the clock's (Time::FixedAccumulator), so a restored clock steps
// exactly as the one it was taken from.
void Engine::RunFixedSteps() {
  const double step = Time::FixedDeltaTime();
  double accumulator = Time::FixedAccumulator() + Time::DeltaTime();
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame. The
  // 1e-9 lets a step run when rounding leaves the sum a hair short.
  while (accumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    accumulator -= step;
    Time::SetFixedAccumulator(accumulator);
    ++steps;
    Time::BeginFixedStep();
    world_->lifecycle().RunHook(FrameHook::FixedUpdate);
    for (const auto& system : systems_) system->AfterFixedStep();
    Time::EndFixedStep();
  }
  // Drops the backlog after a stall: 0.5 s at a step of 0.02 runs eight steps (0.16 s) and
  // discards the other 0.34 s.
  if (steps == kMaxFixedStepsPerFrame && accumulator > step) accumulator = 0.0;
  Time::SetFixedAccumulator(accumulator);
}

}  // namespace velkor::platform
