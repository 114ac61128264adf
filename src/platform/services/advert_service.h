#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/services/advert.h"
#include "platform/services/advert_settings.h"

namespace velkor::platform {

// The offline advertising service: it behaves like a mobile one (loads take time and
// may fail, events arrive on the service's own thread) and shows the game's own
// adverts. Adverts it created may outlive it.
class AdvertService {
 public:
  explicit AdvertService(const AdvertSettings& settings);

  // The presenter of the services created from now on (the window installs the
  // overlay); without one, a shown advert closes by itself after its time.
  static void SetPresenter(AdvertPresenter presenter);
  ~AdvertService();
  AdvertService(const AdvertService&) = delete;
  AdvertService& operator=(const AdvertService&) = delete;

  // Starts the service for an application; loads before this fail.
  void Initialize(std::string_view applicationId);
  bool initialized() const;

  std::unique_ptr<Advert> CreateInterstitial(std::string_view unitId);
  std::unique_ptr<Advert> CreateRewardedVideo(std::string_view unitId);

  // Blocks until the service has raised every event whose time has come (tests and
  // tools that step frames by the event, not by the clock). False after the timeout.
  bool WaitUntilNoEventDue(std::chrono::milliseconds timeout);

 private:
  static inline AdvertPresenter presenter_;
  std::shared_ptr<AdvertServiceCore> core_;
};

}  // namespace velkor::platform
