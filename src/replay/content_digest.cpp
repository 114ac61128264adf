/*
 * Digests the content folder on the first call and keeps the result in the game session, so later
 * calls return it even if the folder has changed.
 */
#include "replay/content_digest.h"

#include <optional>

#include "core/game_session.h"
#include "platform/core/folder_digest.h"
#include "platform/scene/world.h"

namespace velkor {
namespace {

struct ContentDigest {
  std::optional<std::uint64_t> value;
};

}  // namespace

std::uint64_t CurrentContentDigest() {
  std::optional<std::uint64_t>& digest = GameSession::Current().Get<ContentDigest>().value;
  if (!digest) digest = platform::FolderDigest(platform::World::Current().settings().contentDir);
  return *digest;
}

}  // namespace velkor
