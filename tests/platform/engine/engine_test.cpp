#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/scene/objects.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

// A system that notes the steps it takes in the probes' journal.
class NotingSystem : public platform::EngineSystem {
 public:
  explicit NotingSystem(bool draws) : draws_(draws) {}
  void PollInput() override { Probe::journal.push_back("system:PollInput"); }
  void EndFrame() override { Probe::journal.push_back("system:EndFrame"); }
  void PrepareRender() override { Probe::journal.push_back("system:PrepareRender"); }
  void Render() override { Probe::journal.push_back("system:Render"); }
  bool DrawsFrames() const override { return draws_; }

 private:
  bool draws_;
};

using EngineFrameTest = EngineTest;

// A simulated frame runs everything but the drawing; Draw adds the drawing; Step is
// the two in order.
TEST_F(EngineFrameTest, SimulateLeavesOutTheDrawingThatStepAdds) {
  engine_.AddSystem(std::make_unique<NotingSystem>(false));
  platform::GameObject::Create("Probe").AddComponent<Probe>();
  Frames();
  TakeJournal();
  // Frames of one fixed step each.
  engine_.Simulate(0.02f);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"system:PollInput", "probe:FixedUpdate", "probe:Update",
                                                     "probe:LateUpdate", "system:EndFrame"}));
  engine_.Draw();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"system:PrepareRender", "system:Render"}));
  engine_.Step(0.02f);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"system:PollInput", "probe:FixedUpdate", "probe:Update",
                                                     "probe:LateUpdate", "system:EndFrame", "system:PrepareRender",
                                                     "system:Render"}));
}

// A renewed world has none of the old one's objects and a clock from zero; the
// systems stay and still take every frame, and the world is still drawn.
TEST_F(EngineFrameTest, ARenewedWorldStartsAfreshWithTheSameSystems) {
  engine_.AddSystem(std::make_unique<NotingSystem>(true));
  platform::GameObject::Create("Probe").AddComponent<Probe>();
  Frames(30);
  TakeJournal();
  engine_.RenewWorld();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"probe:OnDisable", "probe:OnDestroy"}));
  EXPECT_EQ(platform::Time::FrameCount(), 0);
  EXPECT_EQ(platform::Time::GameTime(), 0.0);
  EXPECT_TRUE(world().framesDrawn());
  EXPECT_EQ(platform::FindObjectOfType<Probe>(), nullptr);
  Frames();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"system:PollInput", "system:EndFrame", "system:PrepareRender",
                                                     "system:Render"}));
}

}  // namespace
}  // namespace velkor::testing
