/*
 * Returns the track's two marker references as they stand, without checking them.
 */
#include "maps/track.h"

namespace velkor {

platform::Ref<platform::GameObject> Track::GetTrackCopterIdlePosition() const { return idlePosition; }

platform::Ref<platform::GameObject> Track::GetTrackStartingPosition() const { return startingPosition; }

}  // namespace velkor
