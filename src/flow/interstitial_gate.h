#pragma once

#include "ads/advert_manager.h"
#include "ui/action.h"

namespace velkor {

// With the permission and an interstitial ready, `then` runs when the interstitial
// closes; otherwise at once.
inline void AfterInterstitial(bool permitted, const Action& then) {
  AdvertManager* adverts = AdvertManager::Instance();
  if (permitted && adverts != nullptr && adverts->checkHasInterstitial()) {
    adverts->ShowInterstitial(then);
    return;
  }
  then();
}

}  // namespace velkor
