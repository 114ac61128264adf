/*
 * Brackets a frame's preference writes in one transaction.
 */
#include "app/frame_writes.h"

#include "platform/storage/storage.h"

namespace velkor {

FrameWrites::~FrameWrites() {
  if (holding_) platform::Storage::Prefs().CommitTransaction();
}

void FrameWrites::PollInput() {
  platform::Storage::Prefs().BeginTransaction();
  holding_ = true;
}

void FrameWrites::EndFrame() {
  // Cleared before the commit, so if that throws the destructor does not commit again.
  holding_ = false;
  platform::Storage::Prefs().CommitTransaction();
}

}  // namespace velkor
