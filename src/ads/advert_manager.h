#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/services/advert.h"
#include "platform/services/main_thread_queue.h"

namespace velkor::platform {
class AdvertService;
}

namespace velkor {

// The game's adverts: keeps one interstitial and one rewarded video loading or
// loaded, shows them on request and runs the caller's close or reward action. The
// service raises its events on its own thread; each is queued and handled here on
// the main thread in the next frame's Update, so the stored actions run there.
class AdvertManager : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::AdvertManager";
  using Action = std::function<void()>;

  // Identifiers of the game and its two advert units, from the project's settings
  // (the game session's).
  static std::string& applicationId();
  static std::string& interstitialUnitId();
  static std::string& rewardedUnitId();

  std::int32_t limitVideo = 15;
  bool disable = false;
  std::unique_ptr<platform::Advert> interstitial;
  std::unique_ptr<platform::Advert> rewardedAd;
  Action completeVideoReward;
  Action closeInterstial;

  template <class V>
  void Fields(V& v) {
    v("limitVideo", limitVideo);
    v("disable", disable);
  }

  AdvertManager();
  // Copies the authored fields only; the copy has no service and no adverts.
  AdvertManager(const AdvertManager& other);
  ~AdvertManager() override;

  // The last one woken, until it is destroyed (the game session's).
  static AdvertManager* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ActivateAdverts();
  bool checkHasInterstitial();
  void ShowInterstitial(Action closeAction);
  bool checkHasVideo();
  void ShowVideoAds(Action complete);
  int GetLimitVideo() const { return limitVideo; }

  // The service's events waiting for the main thread.
  const platform::MainThreadQueue& pendingEvents() const { return *mainThread_; }
  // Blocks until every event the service has due is waiting for the main thread;
  // false after the timeout. Without a service there is nothing to wait for.
  bool WaitForDueEvents(std::chrono::milliseconds timeout);

 private:
  void RequestInterstitial();
  void RequestVideoReward();

  void HandleOnAdLoaded();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();

  // An event handler for the service's thread that queues `handler` for the main one.
  std::function<void()> OnMainThread(void (AdvertManager::*handler)());
  std::function<void(const std::string&)> OnMainThread(
      void (AdvertManager::*handler)(const std::string&));

  std::unique_ptr<platform::AdvertService> service_;
  // Shared with the handlers given to the service, which may outlive this component.
  std::shared_ptr<platform::MainThreadQueue> mainThread_;
};

}  // namespace velkor
