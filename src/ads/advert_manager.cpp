/*
 * Requests adverts from the service, shows them and brings the service's events back to the main
 * thread. ActivateAdverts must run first: it fills the session's identifiers, creates the service
 * and requests both adverts, and until then the checks return false and the show calls do nothing.
 * Events pass through closures made by OnMainThread into a queue that Update empties, so handlers
 * and the callers' stored actions run inside Update. Closing an advert requests its replacement.
 */
#include "ads/advert_manager.h"

#include "core/game_session.h"
#include "platform/core/log.h"
#include "platform/services/advert_service.h"
#include "platform/services/services_settings.h"

namespace velkor {

using platform::Log;

namespace {

// What the adverts keep class-wide.
struct SharedAdverts {
  AdvertManager* instance = nullptr;
  std::string applicationId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
};

SharedAdverts& Shared() { return GameSession::Current().Get<SharedAdverts>(); }

}  // namespace

std::string& AdvertManager::applicationId() { return Shared().applicationId; }
std::string& AdvertManager::interstitialUnitId() { return Shared().interstitialUnitId; }
std::string& AdvertManager::rewardedUnitId() { return Shared().rewardedUnitId; }
AdvertManager* AdvertManager::Instance() { return Shared().instance; }

AdvertManager::AdvertManager() : mainThread_(std::make_shared<platform::MainThreadQueue>()) {}

// The copy gets a queue of its own; with a shared one, either component's Update could run the
// other's events.
AdvertManager::AdvertManager(const AdvertManager& other)
    : Component(other),
      limitVideo(other.limitVideo),
      disable(other.disable),
      mainThread_(std::make_shared<platform::MainThreadQueue>()) {}

// Defined here because the header only declares AdvertService, and destroying service_ needs the
// complete type.
AdvertManager::~AdvertManager() = default;

void AdvertManager::Awake() { Shared().instance = this; }

void AdvertManager::Update() { mainThread_->RunPending(); }

bool AdvertManager::WaitForDueEvents(std::chrono::milliseconds timeout) {
  return service_ == nullptr || service_->WaitUntilNoEventDue(timeout);
}

// A destroyed component must not stay reachable.
void AdvertManager::OnDestroy() {
  // If a second manager woke after this one, the instance is already that one and must stay.
  if (Shared().instance == this) Shared().instance = nullptr;
}

void AdvertManager::ActivateAdverts() {
  if (disable) return;
  const platform::ServicesSettings& settings = platform::CurrentServicesSettings();
  applicationId() = settings.adverts.applicationId;
  interstitialUnitId() = settings.adverts.interstitialUnitId;
  rewardedUnitId() = settings.adverts.rewardedUnitId;
  service_ = std::make_unique<platform::AdvertService>(settings.adverts);
  service_->Initialize(applicationId());
  RequestInterstitial();
  RequestVideoReward();
}

// Handlers are set before the load starts, so an instant load cannot slip past them.
void AdvertManager::RequestInterstitial() {
  interstitial = service_->CreateInterstitial(interstitialUnitId());
  platform::AdvertEvents events;
  // The interstitial's only handler is for closing, despite the handler's name and its log text.
  events.closed = OnMainThread(&AdvertManager::HandleOnAdLoaded);
  interstitial->SetEvents(std::move(events));
  interstitial->Load(platform::AdRequest{});
}

void AdvertManager::RequestVideoReward() {
  rewardedAd = service_->CreateRewardedVideo(rewardedUnitId());
  rewardedAd->SetEvents({
      .loaded = OnMainThread(&AdvertManager::HandleRewardedAdLoaded),
      .failedToLoad = OnMainThread(&AdvertManager::HandleRewardedAdFailedToLoad),
      .opening = OnMainThread(&AdvertManager::HandleRewardedAdOpening),
      .failedToShow = OnMainThread(&AdvertManager::HandleRewardedAdFailedToShow),
      .rewardEarned = OnMainThread(&AdvertManager::HandleUserEarnedReward),
      .closed = OnMainThread(&AdvertManager::HandleRewardedAdClosed),
  });
  rewardedAd->Load(platform::AdRequest{});
}

bool AdvertManager::checkHasInterstitial() {
  if (!interstitial) return false;
  // A new request replaces the advert, so the answer below is about the new one: true only if its
  // load has already finished.
  if (!interstitial->IsLoaded()) RequestInterstitial();
  return interstitial->IsLoaded();
}

void AdvertManager::ShowInterstitial(Action closeAction) {
  // With nothing loaded the action is dropped, neither stored nor run.
  if (!interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  // Storing the action after Show is early enough, since even an instant close waits in the queue
  // until Update.
  closeInterstial = std::move(closeAction);
}

bool AdvertManager::checkHasVideo() {
  if (!rewardedAd) return false;
  if (!rewardedAd->IsLoaded()) RequestVideoReward();
  return rewardedAd->IsLoaded();
}

void AdvertManager::ShowVideoAds(Action complete) {
  if (!rewardedAd || !rewardedAd->IsLoaded()) return;
  rewardedAd->Show();
  completeVideoReward = std::move(complete);
}

void AdvertManager::HandleOnAdLoaded() {
  Log::Info("HandleAdLoaded event received");
  // Replaces the advert that has just closed. This runs from the queue, not from within that
  // advert's own event, and comes before the action, which therefore already finds the new advert.
  RequestInterstitial();
  if (closeInterstial) closeInterstial();
}

void AdvertManager::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

// A failed load is only logged; the next checkHasVideo finds the advert not loaded and requests
// another.
void AdvertManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdvertManager::HandleRewardedAdOpening() { Log::Info("HandleRewardedAdOpening event received"); }

void AdvertManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdvertManager::HandleRewardedAdClosed() {
  Log::Info("HandleRewardedAdClosed event received");
  RequestVideoReward();
}

// The action runs when the reward is earned, not on closing, so a video closed without a reward
// does not run it.
void AdvertManager::HandleUserEarnedReward() {
  if (completeVideoReward) completeVideoReward();
}

std::function<void()> AdvertManager::OnMainThread(void (AdvertManager::*handler)()) {
  // The closure keeps the queue alive for late events, but the queued task holds a plain pointer
  // to this component. Only Update runs the tasks, so those left at destruction are never called.
  return [queue = mainThread_, this, handler] { queue->Post([this, handler] { (this->*handler)(); }); };
}

std::function<void(const std::string&)> AdvertManager::OnMainThread(
    void (AdvertManager::*handler)(const std::string&)) {
  return [queue = mainThread_, this, handler](const std::string& message) {
    // The message is copied into the task because the reference may be gone by the time Update
    // runs it.
    queue->Post([this, handler, message] { (this->*handler)(message); });
  };
}

}  // namespace velkor
