#include "core/game_session.h"

namespace velkor {

// The game is the world's only keeper of application data.
GameSession& GameSession::Current() {
  platform::World& world = platform::World::Current();
  if (auto* session = static_cast<GameSession*>(world.applicationData()); session != nullptr) return *session;
  auto session = std::make_unique<GameSession>();
  GameSession& made = *session;
  world.SetApplicationData(std::move(session));
  return made;
}

}  // namespace velkor
