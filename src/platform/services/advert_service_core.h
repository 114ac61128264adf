#pragma once

#include <mutex>
#include <random>
#include <string>

#include "platform/services/advert.h"
#include "platform/services/advert_settings.h"
#include "platform/services/advert_worker.h"

namespace velkor::platform {

// What the service and its adverts share: the settings, the presenter, the failure
// draws and the service's thread.
struct AdvertServiceCore {
  AdvertServiceCore(const AdvertSettings& advertSettings, AdvertPresenter advertPresenter)
      : settings(advertSettings), presenter(std::move(advertPresenter)), random(advertSettings.seed) {}

  // Main thread; true when a load just requested is to fail.
  bool DrawFailure() {
    const std::lock_guard lock(mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < settings.failRate;
  }

  const AdvertSettings settings;
  const AdvertPresenter presenter;  // none: adverts close by themselves
  std::mutex mutex;
  std::mt19937_64 random;
  std::string applicationId;  // empty until the service is started
  AdvertWorker worker;        // last: its thread stops before the rest goes
};

}  // namespace velkor::platform
