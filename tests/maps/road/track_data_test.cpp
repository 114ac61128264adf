/*
 * Checks that the track loader returns the values written in a JSON file or throws a DataError
 * naming the offending field, and that a centre line gives the expected position, axes, width and
 * bank along its length. The loader tests read small files under kTrackContent, while the centre
 * line tests build their control points in place and need no file. Tables of cases run under
 * SCOPED_TRACE, which adds the case's name to a failure.
 */
#include <gtest/gtest.h>

#include "maps/road/centre_line.h"
#include "maps/road/track_data.h"
#include "maps/road/track_fixture.h"
#include "platform/scene/data_error.h"

namespace velkor::testing {
namespace {

TEST(TrackDataTest, BadFilesNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* message;  // after "<file>: "
  };
  const Case cases[] = {
      {"OnePoint", "/points: expected at least two control points"},
      {"NegativeWidth", "/points/1/width: expected a width above 0"},
      {"CheckpointBeyondEnd", "/checkpoints/1/distance: expected a distance within the road's length of 100.0"},
      {"GapLongerThanRoad", "/gaps/0/length: expected a length above 0 that ends within the road's length of 100.0"},
      {"NoFinish", "/finish/distance: expected a distance within the road's length of 100.0"},
      {"MisspeltField", "/points/1/bnak: unknown field"},
      {"Missing", "/: cannot open the file (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The thrown text starts with the path as it was passed in, so the expected text is built from
    // this same string.
    const std::string file = (kTrackContent / "tracks" / (std::string(c.file) + ".json")).string();
    try {
      LoadTrackData(file);
      // Reached when a bad file loads without an error; ADD_FAILURE records it and the loop goes
      // on to the remaining files.
      ADD_FAILURE() << "no error";
    } catch (const platform::DataError& error) {
      EXPECT_EQ(std::string(error.what()), file + ": " + c.message);
    }
  }
}

TEST(TrackDataTest, ReadsEveryPart) {
  const TrackData track = LoadTrackData(kTrackContent / "tracks" / "Straight.json");
  // ASSERT, because the next lines index points[1], which a shorter list does not have.
  ASSERT_EQ(track.points.size(), 2u);
  EXPECT_EQ(track.points[1].position, platform::Vector3(0, 50, 1000));
  EXPECT_EQ(track.points[1].width, 20.0f);
  EXPECT_EQ(track.points[1].bank, 0.0f);
  ASSERT_EQ(track.gaps.size(), 1u);
  EXPECT_EQ(track.gaps[0].length, 50.0f);
  EXPECT_EQ(track.checkpoints.size(), 2u);
  ASSERT_EQ(track.boosters.size(), 1u);
  EXPECT_EQ(track.boosters[0].offset, -5.0f);
  EXPECT_EQ(track.finish.distance, 900.0f);
  EXPECT_EQ(track.startingPosition.offset, 2.0f);
  EXPECT_EQ(track.shipStartingSlideYawForce, 70.0f);
}

TEST(CentreLineTest, FramesOfStraightSlopedAndBankedLines) {
  struct Case {
    const char* name;
    std::vector<TrackPoint> points;
    float length;
    platform::Vector3 middle;    // position at half the length
    platform::Vector3 forward;
    platform::Vector3 up;
  };
  // Each non-zero component of a unit vector at 45°, about 0.7071. The climb to (0, 100, 100) has
  // forward (0, s, s), and up (0, s, -s) is at right angles to it: s*s - s*s = 0.
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"straight", {{{0, 0, 0}, 10, 0}, {{0, 0, 100}, 10, 0}}, 100, {0, 0, 50}, {0, 0, 1}, {0, 1, 0}},
      {"climbing 45°", {{{0, 0, 0}, 10, 0}, {{0, 100, 100}, 10, 0}}, 100 * std::sqrt(2.0f), {0, 50, 50},
       {0, s, s}, {0, s, -s}},
      // Banked 90° at both ends: the right edge is straight down, up points right.
      {"banked", {{{0, 0, 0}, 10, 90}, {{0, 0, 100}, 10, 90}}, 100, {0, 0, 50}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CentreLine line(c.points);
    EXPECT_NEAR(line.length(), c.length, 1e-2f);
    const RoadFrame frame = line.At(0.5f * line.length());
    EXPECT_NEAR(glm::distance(frame.position, c.middle), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(frame.forward, c.forward), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(frame.up, c.up), 0.0f, 1e-3f);
    EXPECT_NEAR(frame.width, 10.0f, 1e-4f);
  }
}

TEST(CentreLineTest, PassesThroughItsPointsAndEasesWidth) {
  // The outer points mirror each other about the middle one, so half the length falls on the
  // second control point, with width 30 and bank 20.
  const CentreLine line({{{0, 0, 0}, 10, 0}, {{50, 0, 100}, 30, 20}, {{0, 0, 200}, 10, 0}});
  const float half = 0.5f * line.length();
  EXPECT_NEAR(glm::distance(line.At(half).position, platform::Vector3(50, 0, 100)), 0.0f, 0.5f);
  EXPECT_NEAR(line.At(half).width, 30.0f, 0.1f);
  EXPECT_NEAR(line.At(half).bank, 20.0f, 0.1f);
  // Beyond the ends the frame is the end's.
  EXPECT_EQ(line.At(-5).position, line.At(0).position);
  EXPECT_EQ(line.At(line.length() + 5).position, line.At(line.length()).position);
  // Easing must not overshoot: at each step the width stays between the narrowest and widest
  // control points. ASSERT stops at the first bad step instead of reporting hundreds.
  for (float d = 0; d <= line.length(); d += 1.0f) {
    ASSERT_GE(line.At(d).width, 10.0f - 1e-4f);
    ASSERT_LE(line.At(d).width, 30.0f + 1e-4f);
  }
}

}  // namespace
}  // namespace velkor::testing
