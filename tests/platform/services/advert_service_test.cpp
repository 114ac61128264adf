#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/advert_service.h"
#include "platform/services/advert_worker.h"

namespace velkor::platform {
namespace {

using namespace std::chrono_literals;

// Records an advert's events and the threads they arrived on.
class EventLog {
 public:
  // The handlers hold a pointer to this log, so it must outlive the advert they are given to. The
  // tests declare the log before the advert, which destroys the advert first.
  AdvertEvents Handlers() {
    return {
        .loaded = [this] { Add("loaded"); },
        .failedToLoad = [this](const std::string& message) { Add("failedToLoad: " + message); },
        .opening = [this] { Add("opening"); },
        .failedToShow = [this](const std::string& message) { Add("failedToShow: " + message); },
        .rewardEarned = [this] { Add("rewardEarned"); },
        .closed = [this] { Add("closed"); },
    };
  }

  // The events once `count` have arrived (a generous guard against a hang).
  std::vector<std::string> WaitFor(std::size_t count) {
    // Returns a copy made under the lock. After a timeout it holds whatever did arrive, so the
    // caller's comparison shows which event is missing; it may also hold more than `count`.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 5s, [&] { return events_.size() >= count; });
    return events_;
  }

  // An empty log gives false, so a test in which no event arrived cannot pass as having kept off
  // the caller's thread.
  bool AllOffThread(std::thread::id caller) {
    const std::lock_guard lock(mutex_);
    for (const auto& id : threads_) {
      if (id == caller) return false;
    }
    return !threads_.empty();
  }

 private:
  // Notifies under the lock, so a waiter that goes on to destroy the log cannot do
  // so while the service thread is still inside.
  void Add(std::string event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    // Stored under the same lock as the event, so both lists grow together and an index means the
    // same event in each.
    threads_.push_back(std::this_thread::get_id());
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

// With these settings nothing has to be waited out. Tests that need a step to stay pending raise a
// single delay afterwards.
AdvertSettings Instant(double failRate = 0.0) {
  AdvertSettings settings;
  settings.loadLatencySeconds = 0.0;
  settings.failRate = failRate;
  settings.interstitialSeconds = 0.0;
  settings.rewardSeconds = 0.0;
  return settings;
}

using Events = std::vector<std::string>;

TEST(AdvertService, RewardedVideoLoadsAndShowsWithEveryEventOnTheServiceThread) {
  AdvertService service(Instant());
  service.Initialize("app");
  EventLog log;
  const auto video = service.CreateRewardedVideo("unit");
  video->SetEvents(log.Handlers());
  video->Load(AdRequest{});
  ASSERT_EQ(log.WaitFor(1), Events{"loaded"});
  EXPECT_TRUE(video->IsLoaded());

  video->Show();
  EXPECT_EQ(log.WaitFor(4), (Events{"loaded", "opening", "rewardEarned", "closed"}));
  // Showing uses up the load, so the advert does not count as loaded once it has closed.
  EXPECT_FALSE(video->IsLoaded());
  EXPECT_TRUE(log.AllOffThread(std::this_thread::get_id()));
}

TEST(AdvertService, InterstitialEarnsNoReward) {
  AdvertService service(Instant());
  service.Initialize("app");
  EventLog log;
  const auto advert = service.CreateInterstitial("unit");
  advert->SetEvents(log.Handlers());
  advert->Load(AdRequest{});
  log.WaitFor(1);
  advert->Show();
  // A reward comes before the close in the rewarded sequence, so a wrongly earned one would take
  // the third place here and fail the comparison.
  EXPECT_EQ(log.WaitFor(3), (Events{"loaded", "opening", "closed"}));
}

TEST(AdvertService, LoadFailures) {
  // Each case has a single cause: the first fails by its rate of 1.0 on a started service, the
  // second has a rate of 0.0 and fails because Initialize was not called.
  const struct {
    double failRate;
    bool start;
    const char* event;
  } cases[] = {
      {1.0, true, "failedToLoad: No fill"},
      {0.0, false, "failedToLoad: The advertising service is not started"},
  };
  for (const auto& c : cases) {
    AdvertService service(Instant(c.failRate));
    if (c.start) service.Initialize("app");
    EventLog log;
    const auto video = service.CreateRewardedVideo("unit");
    video->SetEvents(log.Handlers());
    video->Load(AdRequest{});
    EXPECT_EQ(log.WaitFor(1), Events{c.event});
    EXPECT_FALSE(video->IsLoaded());
  }
}

TEST(AdvertService, ShowingWhatIsNotLoadedFailsToShow) {
  AdvertSettings settings = Instant();
  // An hour of latency guarantees that the load is still pending when Show is called, whatever the
  // timing of the threads.
  settings.loadLatencySeconds = 3600.0;
  AdvertService service(settings);
  service.Initialize("app");
  EventLog log;
  const auto video = service.CreateRewardedVideo("unit");
  video->SetEvents(log.Handlers());
  video->Load(AdRequest{});
  video->Show();
  EXPECT_EQ(log.WaitFor(1), Events{"failedToShow: The advert is not loaded"});
  EXPECT_FALSE(video->IsShowing());
}

// The reward comes due within the test: the opening handler holds the service's
// thread until the video is closed, so the close always comes first, and another
// advert's load, due later than the reward, shows that its time passed without it.
TEST(AdvertService, ClosingEarlyDropsTheRewardStillToCome) {
  AdvertSettings settings = Instant();
  settings.rewardSeconds = 0.05;
  settings.loadLatencySeconds = settings.rewardSeconds;
  AdvertService service(settings);
  service.Initialize("app");
  EventLog log;
  std::promise<void> closed;
  AdvertEvents events = log.Handlers();
  events.opening = [opening = events.opening, closing = closed.get_future().share()] {
    opening();
    closing.wait_for(5s);
  };
  const auto video = service.CreateRewardedVideo("unit");
  video->SetEvents(std::move(events));
  video->Load(AdRequest{});
  log.WaitFor(1);
  video->Show();
  log.WaitFor(2);
  video->Close();
  closed.set_value();
  EXPECT_FALSE(video->IsShowing());

  EventLog later;
  const auto marker = service.CreateInterstitial("unit");
  marker->SetEvents(later.Handlers());
  marker->Load(AdRequest{});
  ASSERT_EQ(later.WaitFor(1), Events{"loaded"});
  EXPECT_EQ(log.WaitFor(3), (Events{"loaded", "opening", "closed"}));
}

// The task posted first is due in an hour, so the others, due at once or soon, run
// before it however long the posting takes; stopping drops it.
TEST(AdvertWorker, RunsTasksByDueTimeThenPostingOrderAndDropsWhatIsNotDue) {
  std::mutex mutex;
  std::condition_variable done;
  std::vector<int> order;
  const auto record = [&](int n) {
    return [&, n] {
      const std::lock_guard lock(mutex);
      order.push_back(n);
      done.notify_all();
    };
  };
  {
    AdvertWorker worker;
    worker.Post(1h, record(4));
    worker.Post(0ms, record(1));
    worker.Post(0ms, record(2));
    worker.Post(10ms, record(3));
    std::unique_lock lock(mutex);
    done.wait_for(lock, 5s, [&] { return order.size() == 3; });
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace velkor::platform
