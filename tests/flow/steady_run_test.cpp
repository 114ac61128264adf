// A run in flight, once settled, makes no heap allocation in a frame: no log line
// formatted on the heap, no text or list built anew each frame.
#include <gtest/gtest.h>

#include "ads/advert_manager.h"
#include "allocation_counter.h"
#include "support/controller_fixture.h"
#include "maps/track.h"

namespace velkor::testing {
namespace {

using SteadyRunTest = ControllerTest;

TEST_F(SteadyRunTest, ARunInFlightAllocatesNothingOnceSettled) {
  const ChangedContent content = InstantAdverts(GameContent());
  Start(GameStart{.content = content.Path()});
  PickLevel(0);
  Click("Play");
  const platform::Transform& start = run().currentTrackControl->GetTrackStartingPosition()->transform();
  // Every 2 s the ship is put back at the start, so it flies the first straight. The
  // first 20 s grow every buffer once: the glyphs of new digits, contact and particle
  // lists, the coins' sound voice.
  int frame = 0;
  const auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      if (++frame % 120 == 0) {
        ship().transform().SetPosition(start.position());
        ship().transform().SetRotation(start.rotation());
      }
      StepFrames(1);
    }
  };
  fly(1200);
  // The count starts once both adverts have loaded and the frames that handled their
  // events have run.
  AdvertManager& adverts = *AdvertManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return adverts.checkHasInterstitial() && adverts.checkHasVideo(); }));
  fly(2);
  StopLogCapture();
  const long before = bench::AllocationCount();
  fly(600);
  EXPECT_EQ(bench::AllocationCount() - before, 0);
  EXPECT_EQ(run().state, State::InGame);
  EXPECT_FALSE(ship().playerDead);
}

}  // namespace
}  // namespace velkor::testing
