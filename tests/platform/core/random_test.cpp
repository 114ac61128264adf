/*
 * Checks that a seed fixes the sequence, that integer ranges leave out their upper bound and that
 * a saved state can be resumed. The generator is static state shared by the tests, so each seeds
 * it before drawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/random.h"

namespace velkor::platform {
namespace {

std::vector<int> Draw(std::uint64_t seed, int count) {
  Random::InitState(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Random::Range(0, 1000));
  return values;
}

TEST(RandomTest, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42, 50), Draw(42, 50));
  EXPECT_NE(Draw(42, 50), Draw(43, 50));
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random::InitState(7);
  std::array<int, 4> seen{};
  for (int i = 0; i < 4000; ++i) {
    const int value = Random::Range(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 2);
    // Shifts the values -2 to 1 onto the indices 0 to 3.
    ++seen[static_cast<std::size_t>(value + 2)];
  }
  for (int count : seen) EXPECT_GT(count, 850);  // about 1000 each
  // An empty or reversed range gives its first bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
}

// A state taken mid-sequence and restored later draws on as the sequence would have.
TEST(RandomTest, ARestoredStateContinuesTheSequence) {
  Random::InitState(11);
  for (int i = 0; i < 5; ++i) Random::Range(0, 1000);
  const RandomState taken = Random::State();
  std::vector<int> after;
  for (int i = 0; i < 20; ++i) after.push_back(Random::Range(0, 1000));
  // Moves the generator elsewhere, so that the match below has to come from Restore.
  Random::InitState(99);
  Random::Restore(taken);
  std::vector<int> restored;
  for (int i = 0; i < 20; ++i) restored.push_back(Random::Range(0, 1000));
  EXPECT_EQ(restored, after);
}

}  // namespace
}  // namespace velkor::platform
