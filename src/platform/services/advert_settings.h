#pragma once

#include <cstdint>
#include <string>

namespace velkor::platform {

// The offline advertising service's identifiers and behaviour, from the "adverts"
// part of the project's "services" section.
struct AdvertSettings {
  std::string applicationId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  // Seconds from a load request to its loaded or failed-to-load event.
  double loadLatencySeconds = 1.0;
  // Share of loads that fail, 0 … 1.
  double failRate = 0.0;
  // An interstitial closes by itself after this long on screen.
  double interstitialSeconds = 5.0;
  // A rewarded video earns its reward, then closes, after this long on screen.
  double rewardSeconds = 5.0;
  // The house advert on the overlay: the game's own levels and hulls.
  std::string houseAdvert;
  // Seed of the failure draws.
  std::uint64_t seed = 0;

  template <class V>
  void Fields(V& v) {
    v("applicationId", applicationId);
    v("interstitialUnitId", interstitialUnitId);
    v("rewardedUnitId", rewardedUnitId);
    v("loadLatencySeconds", loadLatencySeconds);
    v("failRate", failRate);
    v("interstitialSeconds", interstitialSeconds);
    v("rewardSeconds", rewardSeconds);
    v("houseAdvert", houseAdvert);
    v("seed", seed);
  }
};

}  // namespace velkor::platform
