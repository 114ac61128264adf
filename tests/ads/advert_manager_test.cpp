#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/advert_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using namespace std::chrono_literals;

// An engine whose offline advertising service behaves as one content folder sets it:
// "instant" loads and shows at once, "held" takes a second to load or to pay a video's
// reward and keeps an interstitial on screen until closed, "slow" never finishes a
// load, "failing" fails every load.
class AdvertTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit AdvertTest(const char* content)
      : engine_({.contentDir = std::string(VELKOR_ADS_CONTENT_DIR "/") + content}) {
    engine_.world().registry().Register<AdvertManager>();
    // The world owns the component; the fixture keeps only a pointer, which is usable while
    // `engine_` lives.
    adverts = &GameObject::Create("Adverts").AddComponent<AdvertManager>();
  }

  void Frame() { engine_.Step(kFrame); }

  // Runs frames until the condition holds; false after a generous wall-clock guard.
  bool FramesUntil(const std::function<bool()>& condition) {
    return WaitUntil(condition, [this] { Frame(); });
  }
  // Waits until the condition holds, doing `between` after each look (by default
  // nothing, so no event reaches the game meanwhile); false after the same guard.
  static bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& between = [] {}) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
      between();
    }
    return true;
  }

  // Waits for queued events without running a frame, which lets a test see the state before they
  // are handled. It gives up after five seconds.
  bool EventsWaiting(std::size_t count) { return adverts->pendingEvents().WaitForPending(count, 5s); }

  // Activates and runs frames until both adverts are loaded and every load event is
  // handled, so the queue is empty.
  bool ActivateAndLoad() {
    adverts->ActivateAdverts();
    return FramesUntil([&] {
      // The log line shows that the rewarded advert's load event was handled; IsLoaded alone could
      // be true while that event still waits in the queue.
      return adverts->interstitial->IsLoaded() &&
             log.Contains(LogLevel::Info, "HandleRewardedAdLoaded event received");
    });
  }

  platform::Engine engine_;
  AdvertManager* adverts = nullptr;
  // As a member it is built before the constructor's body, so it already exists when the manager
  // is created.
  LogCapture log;
};

class InstantAdverts : public AdvertTest {
 protected:
  InstantAdverts() : AdvertTest("instant") {}
};
class HeldAdverts : public AdvertTest {
 protected:
  HeldAdverts() : AdvertTest("held") {}
};
class SlowAdverts : public AdvertTest {
 protected:
  SlowAdverts() : AdvertTest("slow") {}
};
class FailingAdverts : public AdvertTest {
 protected:
  FailingAdverts() : AdvertTest("failing") {}
};

TEST_F(InstantAdverts, ActivationStartsBothLoadsWithTheSettingsIdentifiers) {
  EXPECT_EQ(AdvertManager::Instance(), adverts);
  adverts->ActivateAdverts();
  EXPECT_EQ(AdvertManager::applicationId(), "test-app");
  ASSERT_TRUE(adverts->interstitial && adverts->rewardedAd);
  EXPECT_EQ(adverts->interstitial->unitId(), "test-interstitial");
  EXPECT_EQ(adverts->rewardedAd->unitId(), "test-rewarded");
  ASSERT_TRUE(FramesUntil([&] {
    return adverts->interstitial->IsLoaded() && adverts->rewardedAd->IsLoaded();
  }));
  EXPECT_TRUE(adverts->checkHasInterstitial());
  EXPECT_TRUE(adverts->checkHasVideo());
  EXPECT_EQ(adverts->GetLimitVideo(), 15);
}

TEST_F(InstantAdverts, EarnedRewardRunsOnceOnTheMainThreadInTheFrameAfterTheEvent) {
  ASSERT_TRUE(ActivateAndLoad());
  ASSERT_TRUE(adverts->checkHasVideo());
  // Kept only to compare addresses, as the close event makes the manager put a new advert in its
  // place.
  const platform::Advert* shown = adverts->rewardedAd.get();
  int rewards = 0;
  std::thread::id rewardThread;
  adverts->ShowVideoAds([&] {
    ++rewards;
    rewardThread = std::this_thread::get_id();
  });

  // An instant video opens, pays and closes by itself. The count of three relies on
  // ActivateAndLoad having emptied the queue of load events.
  ASSERT_TRUE(EventsWaiting(3));  // opening, reward, closed
  // All three events are waiting, yet the reward must not run before a frame handles them.
  EXPECT_EQ(rewards, 0);
  Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardThread, std::this_thread::get_id());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleRewardedAdOpening event received"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleRewardedAdClosed event received"));
  EXPECT_NE(adverts->rewardedAd.get(), shown);  // the next video started loading on close

  // Loading the next video takes more frames and events, and none of them may run the old reward
  // again.
  ASSERT_TRUE(FramesUntil([&] { return adverts->rewardedAd->IsLoaded(); }));
  EXPECT_EQ(rewards, 1);
}

// The reward comes due within the test, before any frame handles the close (which
// lets the closed video go): no frame runs until a new interstitial, loading from
// just after the close, is loaded, a second on and so after the reward's time.
TEST_F(HeldAdverts, VideoClosedBeforeItsRewardPaysNothingAndLoadsTheNext) {
  ASSERT_TRUE(ActivateAndLoad());
  ASSERT_TRUE(adverts->checkHasVideo());
  int rewards = 0;
  adverts->ShowVideoAds([&] { ++rewards; });
  ASSERT_TRUE(adverts->rewardedAd->IsShowing());
  const platform::Advert* shown = adverts->rewardedAd.get();
  adverts->rewardedAd->Close();
  adverts->ShowInterstitial({});
  ASSERT_FALSE(adverts->checkHasInterstitial());  // the shown one is replaced by a new load
  ASSERT_TRUE(WaitUntil([&] { return adverts->interstitial->IsLoaded(); }));

  ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogLevel::Info, "HandleRewardedAdClosed event received"); }));
  EXPECT_EQ(rewards, 0);
  EXPECT_NE(adverts->rewardedAd.get(), shown);
}

TEST_F(InstantAdverts, InterstitialCloseRunsItsActionAfterTheNextLoadHasStarted) {
  ASSERT_TRUE(ActivateAndLoad());
  ASSERT_TRUE(adverts->checkHasInterstitial());
  const platform::Advert* shown = adverts->interstitial.get();
  int closes = 0;
  bool nextWasLoading = false;
  adverts->ShowInterstitial([&] {
    ++closes;
    // Read inside the action itself: a different address here proves that the manager had replaced
    // the shown advert before it ran the action, not merely by the end of the frame.
    nextWasLoading = adverts->interstitial.get() != shown;
  });

  ASSERT_TRUE(EventsWaiting(1));
  // The close event is queued but not yet handled, so the action has not run.
  EXPECT_EQ(closes, 0);
  Frame();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(nextWasLoading);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleAdLoaded event received"));
}

// A readiness check is more than a query: on an advert that is not loaded it answers false and
// puts a new one in its place, so both addresses must change.
TEST_F(SlowAdverts, ReadinessCheckReplacesAnAdvertStillLoading) {
  adverts->ActivateAdverts();
  const platform::Advert* video = adverts->rewardedAd.get();
  const platform::Advert* interstitial = adverts->interstitial.get();
  EXPECT_FALSE(adverts->checkHasVideo());
  EXPECT_FALSE(adverts->checkHasInterstitial());
  EXPECT_NE(adverts->rewardedAd.get(), video);
  EXPECT_NE(adverts->interstitial.get(), interstitial);
}

TEST_F(SlowAdverts, ShowingWhatIsNotLoadedDoesNothing) {
  adverts->ActivateAdverts();
  bool ran = false;
  adverts->ShowInterstitial([&] { ran = true; });
  adverts->ShowVideoAds([&] { ran = true; });
  Frame();
  // A refused show must not store its action, or a later advert's event could run it.
  EXPECT_FALSE(adverts->closeInterstial);
  EXPECT_FALSE(adverts->completeVideoReward);
  EXPECT_FALSE(adverts->interstitial->IsShowing());
  EXPECT_FALSE(ran);
}

// Handling the failure only logs it and leaves the failed advert in place. The next checkHasVideo
// still answers false but swaps in a new advert, so a retry happens when a caller asks and not on
// its own.
TEST_F(FailingAdverts, FailedLoadIsLoggedAndRetriedOnlyByTheNextCheck) {
  adverts->ActivateAdverts();
  ASSERT_TRUE(EventsWaiting(1));
  const platform::Advert* failed = adverts->rewardedAd.get();
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "HandleRewardedAdFailedToLoad event received with message: No fill"));
  EXPECT_EQ(adverts->rewardedAd.get(), failed);
  EXPECT_FALSE(adverts->checkHasVideo());
  EXPECT_NE(adverts->rewardedAd.get(), failed);
}

TEST_F(InstantAdverts, DisabledAdvertsLoadNothingAndAreNeverReady) {
  // Set before activation, so neither advert is created. The checks and shows that follow
  // therefore run with both pointers null, and must answer false or do nothing.
  adverts->disable = true;
  adverts->ActivateAdverts();
  EXPECT_FALSE(adverts->interstitial);
  EXPECT_FALSE(adverts->rewardedAd);
  EXPECT_FALSE(adverts->checkHasInterstitial());
  EXPECT_FALSE(adverts->checkHasVideo());
  bool ran = false;
  adverts->ShowVideoAds([&] { ran = true; });
  adverts->ShowInterstitial([&] { ran = true; });
  Frame();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace velkor::testing
