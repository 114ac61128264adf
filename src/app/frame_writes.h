#pragma once

#include "platform/engine/engine_system.h"

namespace velkor {

// The preference writes of one frame go to the store in one transaction: a frame that
// sets many values (a row of coins picked up) costs one commit instead of one each.
// Added first, it holds the writes back from the start of the frame and commits them
// before anything is drawn, so every value set in a frame is stored by that frame's
// end, whatever stops the program after it. A transaction of the game's own (a
// purchase) nests inside and still reaches the store whole.
class FrameWrites final : public platform::EngineSystem {
 public:
  // Commits what a frame ended by an error left held.
  ~FrameWrites() override;

  void PollInput() override;
  void EndFrame() override;

 private:
  bool holding_ = false;
};

}  // namespace velkor
