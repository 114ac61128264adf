/*
 * Simulates an advert's life as delayed steps on the service's worker. Load, Show and Close change
 * the phase under the state's mutex and post steps stamped with the current generation; each step
 * checks that stamp before it moves the phase or raises an event. Raising the generation is
 * therefore how pending steps are cancelled. The outcome of a load or show reaches the caller
 * through the handlers, not a return value.
 */
#include "platform/services/advert.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/services/advert_service_core.h"

namespace velkor::platform {

// Owned by the advert and held only weakly by queued steps, so destroying the advert cancels them.
// The mutex guards the phase, the generation and the handlers, which the caller's thread and the
// service thread both use.
struct AdvertState {
  enum class Phase { Idle, Loading, Loaded, FailedToLoad, Showing, Closed };

  std::mutex mutex;
  Phase phase = Phase::Idle;
  // Raised by every load, show and close, so steps of an older one are dropped.
  std::uint64_t generation = 0;
  AdvertEvents events;
};

namespace {

using Phase = AdvertState::Phase;

// Runs one step of the advert's life on the service thread after `delay` seconds:
// unless a newer load, show or close came meanwhile (or the advert is gone), it moves
// the advert to `next` and raises the event that `raise` picks from the handlers.
template <class Raise>
void PostStep(AdvertWorker& worker, const std::shared_ptr<AdvertState>& state, double delay,
              std::uint64_t generation, std::optional<Phase> next, Raise raise) {
  worker.Post(std::chrono::duration<double>(delay),
              [weak = std::weak_ptr(state), generation, next, raise] {
                // Held until the step ends, so the state outlives a handler that destroys the
                // advert.
                const std::shared_ptr<AdvertState> alive = weak.lock();
                if (!alive) return;
                AdvertEvents events;
                {
                  const std::lock_guard lock(alive->mutex);
                  if (alive->generation != generation) return;
                  if (next) alive->phase = *next;
                  // The handlers are copied under the lock and called after it is released, so a
                  // handler may call Load, Show or Close on the same advert without deadlocking.
                  events = alive->events;
                }
                raise(events);
              });
}

template <class Handler, class... Args>
void Call(const Handler& handler, const Args&... args) {
  if (handler) handler(args...);
}

// Ends a showing advert once; a second close finds another phase and does nothing. The new
// generation drops a reward still pending: with a 5 s reward, closing at 3 s raises closed and no
// reward. The closed step carries the new number, so it survives its own cancellation.
void CloseShown(AdvertServiceCore& service, const std::shared_ptr<AdvertState>& state) {
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(state->mutex);
    if (state->phase != Phase::Showing) return;
    state->phase = Phase::Closed;
    generation = ++state->generation;
  }
  PostStep(service.worker, state, 0.0, generation, std::nullopt,
           [](const AdvertEvents& events) { Call(events.closed); });
}

}  // namespace

Advert::Advert(std::shared_ptr<AdvertServiceCore> service, AdvertKind kind, std::string unitId)
    : service_(std::move(service)),
      state_(std::make_shared<AdvertState>()),
      kind_(kind),
      unitId_(std::move(unitId)) {}

Advert::~Advert() = default;

void Advert::SetEvents(AdvertEvents events) {
  const std::lock_guard lock(state_->mutex);
  state_->events = std::move(events);
}

void Advert::Load(const AdRequest& /*request*/) {
  bool started = false;
  {
    const std::lock_guard lock(service_->mutex);
    started = !service_->applicationId.empty();
  }
  // Without an application id the load fails outright and no random failure is drawn. The failure
  // still arrives as an event after the load latency, like any other.
  const bool fails = !started || service_->DrawFailure();
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(state_->mutex);
    state_->phase = Phase::Loading;
    // Drops the steps of an earlier load, so two quick loads raise one result, not two.
    generation = ++state_->generation;
  }
  const std::string message = started ? "No fill" : "The advertising service is not started";
  PostStep(service_->worker, state_, service_->settings.loadLatencySeconds, generation,
           fails ? Phase::FailedToLoad : Phase::Loaded, [fails, message](const AdvertEvents& events) {
             if (fails) {
               Call(events.failedToLoad, message);
             } else {
               Call(events.loaded);
             }
           });
}

bool Advert::IsLoaded() const {
  const std::lock_guard lock(state_->mutex);
  return state_->phase == Phase::Loaded;
}

bool Advert::IsShowing() const {
  const std::lock_guard lock(state_->mutex);
  return state_->phase == Phase::Showing;
}

void Advert::Show() {
  bool loaded = false;
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(state_->mutex);
    // The test and the change share one lock, so of two simultaneous Show calls only one gets the
    // advert and the other raises failed-to-show.
    loaded = state_->phase == Phase::Loaded;
    if (loaded) state_->phase = Phase::Showing;
    // A refused show keeps the generation. Calling Show during a load thus reports the failure but
    // leaves the load's own step valid.
    generation = loaded ? ++state_->generation : state_->generation;
  }
  AdvertWorker& worker = service_->worker;
  if (!loaded) {
    PostStep(worker, state_, 0.0, generation, std::nullopt, [](const AdvertEvents& events) {
      Call(events.failedToShow, std::string("The advert is not loaded"));
    });
    return;
  }
  PostStep(worker, state_, 0.0, generation, std::nullopt,
           [](const AdvertEvents& events) { Call(events.opening); });
  const AdvertSettings& settings = service_->settings;
  if (kind_ == AdvertKind::RewardedVideo) {
    PostStep(worker, state_, settings.rewardSeconds, generation, std::nullopt,
             [](const AdvertEvents& events) { Call(events.rewardEarned); });
  }
  const double onScreen =
      kind_ == AdvertKind::RewardedVideo ? settings.rewardSeconds : settings.interstitialSeconds;
  // With a presenter no timed close is posted: the phase stays Showing until the close button or
  // Close ends it. The presenter is called directly on the thread that called Show. Its callback
  // holds weak pointers, so a screen left open keeps neither the service core nor the advert's
  // state alive.
  if (service_->presenter) {
    service_->presenter(ShownAdvert{
        kind_, onScreen, settings.houseAdvert, [service = std::weak_ptr(service_), state = std::weak_ptr(state_)] {
          const auto aliveService = service.lock();
          const auto aliveState = state.lock();
          if (aliveService && aliveState) CloseShown(*aliveService, aliveState);
        }});
    return;
  }
  // For a rewarded video this has the same delay as the reward step and is posted after it.
  PostStep(worker, state_, onScreen, generation, Phase::Closed,
           [](const AdvertEvents& events) { Call(events.closed); });
}

void Advert::Close() { CloseShown(*service_, state_); }

}  // namespace velkor::platform
