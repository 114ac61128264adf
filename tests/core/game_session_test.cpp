#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_session.h"
#include "platform/scene/world.h"

namespace velkor::testing {
namespace {

struct Counter {
  int count = 0;
};
struct Names {
  std::string first;
};

platform::WorldSettings Content() { return {VELKOR_TEST_DATA_DIR "/content"}; }

// Each part is made on first use and then the same one; parts of different types are
// apart; a new world is a new session whose parts start afresh.
TEST(GameSessionTest, PartsLiveAsLongAsTheirWorld) {
  {
    const platform::World world(Content());
    GameSession& session = GameSession::Current();
    EXPECT_EQ(&GameSession::Current(), &session);
    session.Get<Counter>().count = 3;
    session.Get<Names>().first = "Ocean";
    EXPECT_EQ(GameSession::Current().Get<Counter>().count, 3);
    EXPECT_EQ(&session.Get<Counter>(), &GameSession::Current().Get<Counter>());
    EXPECT_EQ(session.Get<Names>().first, "Ocean");
  }
  const platform::World world(Content());
  EXPECT_EQ(GameSession::Current().Get<Counter>().count, 0);
  EXPECT_EQ(GameSession::Current().Get<Names>().first, "");
}

}  // namespace
}  // namespace velkor::testing
