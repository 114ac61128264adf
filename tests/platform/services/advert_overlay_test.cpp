/*
 * Takes adverts from load to close through the overlay that presents them, with service events on
 * one side and engine frames on the other. The fixture installs the presenter, starts a service
 * with short times, and hands each test an advert once its load has been waited for. A test then
 * shows the advert, finds the overlay in the scene, steps frames and presses the close button.
 * Events are recorded in a list guarded by a mutex, because they arrive on the service's thread
 * while the test waits on its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/objects.h"
#include "platform/services/advert_overlay.h"
#include "platform/services/advert_service.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using namespace std::chrono_literals;
using platform::AdvertOverlay;
using platform::AdvertService;

// Adverts shown on the overlay: loads are instant, the countdown lasts 2 s of real
// time (frames of 1 s here), a rewarded video earns its reward at once.
class OverlayTest : public EngineTest {
 protected:
  // The presenter is set on the class, not on service_, so it is shared by the whole process and
  // the destructor has to take it away again.
  OverlayTest() {
    AdvertService::SetPresenter(AdvertOverlay::Present);
    platform::AdvertSettings settings;
    settings.loadLatencySeconds = 0.0;
    settings.interstitialSeconds = 2.0;
    settings.rewardSeconds = 0.0;
    settings.houseAdvert = "Fly the cloud track";
    service_ = std::make_unique<AdvertService>(settings);
    service_->Initialize("app");
  }
  ~OverlayTest() override { AdvertService::SetPresenter(nullptr); }

  // The handlers are set before Load because a load without latency may report back at once, and
  // an event with no handler yet would be missed here.
  std::unique_ptr<platform::Advert> Loaded(platform::AdvertKind kind) {
    auto advert = kind == platform::AdvertKind::Interstitial ? service_->CreateInterstitial("unit")
                                                               : service_->CreateRewardedVideo("unit");
    advert->SetEvents({.loaded = [this] { Record("loaded"); },
                       .failedToLoad = nullptr,
                       .opening = [this] { Record("opening"); },
                       .failedToShow = nullptr,
                       .rewardEarned = [this] { Record("rewardEarned"); },
                       .closed = [this] { Record("closed"); }});
    advert->Load(platform::AdRequest{});
    WaitFor("loaded");
    return advert;
  }

  // Notifies under the lock, so the fixture cannot be destroyed while the service
  // thread is still inside.
  void Record(const char* event) {
    const std::lock_guard lock(mutex_);
    events_.emplace_back(event);
    changed_.notify_all();
  }

  // Searches the whole history, so an event that came before the call returns true at once. For
  // the same reason it cannot wait for a second occurrence of an event. False means five seconds
  // passed without it.
  bool WaitFor(const std::string& event) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return std::find(events_.begin(), events_.end(), event) != events_.end(); });
  }

  std::unique_ptr<AdvertService> service_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

TEST_F(OverlayTest, InterstitialClosesThroughItsButtonOnceTheCountdownHasRunOut) {
  const auto advert = Loaded(platform::AdvertKind::Interstitial);
  advert->Show();
  AdvertOverlay* overlay = platform::FindObjectOfType<AdvertOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->closeButton().interactable);
  // The first frame brings the countdown to 1 of 2 s, so the button stays locked; the second
  // reaches 2 s and unlocks it.
  Frames(1, 1.0f);
  EXPECT_FALSE(overlay->closeButton().interactable);
  Frames(1, 1.0f);
  EXPECT_TRUE(overlay->closeButton().interactable);
  EXPECT_TRUE(advert->IsShowing());  // it waits for the player

  overlay->closeButton().onClick.Invoke();
  EXPECT_TRUE(WaitFor("closed"));
  Frames(1);
  EXPECT_EQ(platform::FindObjectOfType<AdvertOverlay>(), nullptr);
  EXPECT_FALSE(advert->IsShowing());
}

TEST_F(OverlayTest, RewardedVideoEarnsItsRewardThenClosesThroughItsButton) {
  const auto video = Loaded(platform::AdvertKind::RewardedVideo);
  video->Show();
  // The reward is due at once but is reported from another thread, so it is awaited before the
  // button is checked. No frame is stepped here, unlike in the interstitial's countdown.
  ASSERT_TRUE(WaitFor("rewardEarned"));
  AdvertOverlay* overlay = platform::FindObjectOfType<AdvertOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->closeButton().interactable);
  overlay->closeButton().onClick.Invoke();
  EXPECT_TRUE(WaitFor("closed"));
  // The service thread writes to this list, hence the lock. Comparing the whole list also catches
  // a repeated or misplaced event.
  const std::lock_guard lock(mutex_);
  EXPECT_EQ(events_, (std::vector<std::string>{"loaded", "opening", "rewardEarned", "closed"}));
}

TEST_F(OverlayTest, CloseButtonOfAnAdvertAlreadyGoneDoesNothing) {
  auto advert = Loaded(platform::AdvertKind::Interstitial);
  advert->Show();
  AdvertOverlay* overlay = platform::FindObjectOfType<AdvertOverlay>();
  ASSERT_NE(overlay, nullptr);
  // The overlay must outlive its advert for these two frames, since the button is pressed through
  // the same pointer afterwards. That press finds no advert to close, yet still has to remove the
  // overlay.
  advert.reset();
  Frames(2, 1.0f);
  overlay->closeButton().onClick.Invoke();
  Frames(1);
  EXPECT_EQ(platform::FindObjectOfType<AdvertOverlay>(), nullptr);
}

}  // namespace
}  // namespace velkor::testing
