/*
 * Runs the clip synthesiser on jobs whose start and end the tests control, to check the order of
 * work, the handover of results and the shutdown. A job signals a promise when it starts, and the
 * test waits for that before it acts, so the outcome doesn't depend on thread timing. Results
 * carry the clip's name and samples, which show what was made and in which order.
 */
#include "platform/audio/clip_synthesiser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velkor::platform {
namespace {

// A synthesis of one sample that says when it starts and, if asked, holds until
// released or stopped.
ClipSynthesis Job(std::string name, std::promise<void>* started = nullptr,
                  std::shared_future<void> release = {}) {
  // The lambda keeps its own copies of the name and future but only a pointer to the promise,
  // which must therefore outlive the job. The single sample is the length of the name.
  return {name, [name, started, release](std::stop_token stop) {
            if (started != nullptr) started->set_value();
            if (release.valid()) {
              // Waits in 1 ms slices so that a stop request is noticed too, not just the release.
              while (!stop.stop_requested() && release.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
              }
            }
            return std::vector<std::int16_t>{static_cast<std::int16_t>(name.size())};
          }};
}

std::vector<std::string> Names(const std::vector<SynthesisedClip>& clips) {
  std::vector<std::string> names;
  for (const SynthesisedClip& clip : clips) names.push_back(clip.name);
  return names;
}

TEST(ClipSynthesiser, WorksInOrderButAPreferredClipComesNext) {
  std::promise<void> started;
  std::promise<void> release;
  ClipSynthesiser synthesiser(
      {Job("coin", &started, release.get_future().share()), Job("crash"), Job("engine_hum"), Job("menu_theme")});
  // Without this wait the preference could arrive before "coin" is taken up and change which clip
  // comes first.
  started.get_future().wait();  // "coin" is in hand
  synthesiser.Prefer("menu_theme");
  synthesiser.Prefer("coin");  // in hand already: nothing changes
  release.set_value();
  synthesiser.Wait();
  const std::vector<SynthesisedClip> finished = synthesiser.TakeFinished();
  EXPECT_EQ(Names(finished), (std::vector<std::string>{"coin", "menu_theme", "crash", "engine_hum"}));
  // "menu_theme" has 10 letters and signs, so its samples travelled with its name.
  EXPECT_EQ(finished[1].samples, std::vector<std::int16_t>{10});
  // Finished clips are handed over once.
  EXPECT_TRUE(synthesiser.TakeFinished().empty());
}

TEST(ClipSynthesiser, StoppingCutsTheClipInHandShortAndStartsNoOther) {
  std::promise<void> started;
  // The jobs refer to this flag and the promise, so both are declared before the synthesiser and
  // destroyed after it.
  std::atomic<bool> coinStarted = false;
  auto synthesiser = std::make_unique<ClipSynthesiser>(std::vector<ClipSynthesis>{
      {"menu_theme",
       [&started](std::stop_token stop) {
         started.set_value();
         while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
         return std::vector<std::int16_t>{};
       }},
      {"coin", [&coinStarted](std::stop_token) {
         coinStarted = true;
         return std::vector<std::int16_t>{};
       }}});
  started.get_future().wait();
  synthesiser.reset();  // returns, though "menu_theme" would never end by itself
  EXPECT_FALSE(coinStarted);
}

}  // namespace
}  // namespace velkor::platform
