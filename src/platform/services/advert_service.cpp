/*
 * Gives each advert it creates a share of one core, which holds the settings, application id and
 * event thread, so the core lasts until its last holder lets go.
 */
#include "platform/services/advert_service.h"

#include <string>

#include "platform/services/advert_service_core.h"

namespace velkor::platform {

// The core takes its own copy of the static presenter here, so a later SetPresenter leaves this
// service unchanged.
AdvertService::AdvertService(const AdvertSettings& settings)
    : core_(std::make_shared<AdvertServiceCore>(settings, presenter_)) {}

void AdvertService::SetPresenter(AdvertPresenter presenter) { presenter_ = std::move(presenter); }

AdvertService::~AdvertService() = default;

void AdvertService::Initialize(std::string_view applicationId) {
  const std::lock_guard lock(core_->mutex);
  core_->applicationId = applicationId;
}

bool AdvertService::WaitUntilNoEventDue(std::chrono::milliseconds timeout) {
  return core_->worker.WaitUntilNoneDue(timeout);
}

// The stored id doubles as the started flag: after Initialize with an empty id this still returns
// false.
bool AdvertService::initialized() const {
  const std::lock_guard lock(core_->mutex);
  return !core_->applicationId.empty();
}

std::unique_ptr<Advert> AdvertService::CreateInterstitial(std::string_view unitId) {
  return std::make_unique<Advert>(core_, AdvertKind::Interstitial, std::string(unitId));
}

std::unique_ptr<Advert> AdvertService::CreateRewardedVideo(std::string_view unitId) {
  return std::make_unique<Advert>(core_, AdvertKind::RewardedVideo, std::string(unitId));
}

}  // namespace velkor::platform
