#include <gtest/gtest.h>

#include "replay/ghost_race.h"
#include "replay/run_marks.h"

namespace velkor {
namespace {

// A split reads as the HUD shows it: ahead with a minus sign, behind with a plus, to
// the hundredth; what rounds to nothing is even.
TEST(GhostSplitTest, SplitsReadAheadAndBehind) {
  struct Case {
    double seconds;
    const char* text;
  };
  for (const Case& c : {Case{-1.24, "\u22121.24"}, Case{0.8, "+0.80"}, Case{0.0, "0.00"}, Case{-0.004, "0.00"},
                        Case{61.5, "+61.50"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(SplitText(c.seconds), c.text);
  }
}

// A mark of the controls names the scheme and type it was made with, and nothing else.
TEST(GhostSplitTest, ControlMarksNameTheirSchemeAndType) {
  for (const InputScheme scheme : {InputScheme::PC, InputScheme::MobileTilt, InputScheme::MobileDpad}) {
    for (const ControlType type : {ControlType::ByButton, ControlType::ByAcceloromet}) {
      const std::optional<RunMarks::Controls> read = RunMarks::ControlsOf(RunMarks::Encode({scheme, type}));
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(read->scheme, scheme);
      EXPECT_EQ(read->type, type);
    }
  }
  EXPECT_EQ(RunMarks::ControlsOf(RunMarks::kStart), std::nullopt);
  EXPECT_EQ(RunMarks::ControlsOf((RunMarks::kControlsKind << 16) | (9 << 8)), std::nullopt);
}

}  // namespace
}  // namespace velkor
