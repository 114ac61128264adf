#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "maps/track.h"
#include "maps/road/track_builder.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/component_registry.h"

namespace velkor::testing {

inline const std::filesystem::path kTrackContent = VELKOR_TEST_DATA_DIR "/physics/content";

// An engine with a collision world and the track components over a content folder.
class TrackTest : public ::testing::Test {
 protected:
  explicit TrackTest(const std::filesystem::path& content = kTrackContent)
      : engine_({.contentDir = content}) {
    platform::AddPhysics(engine_);
    engine_.world().registry().Register<Track>();
    engine_.world().registry().Register<TrackBuilder>();
  }

  platform::Engine engine_;
};

}  // namespace velkor::testing
