#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace velkor::platform {
namespace {

TEST(LogTest, CapturesKeepLevelAndRichTextAsWritten) {
  LogCapture outer;
  Log::Info("<color=yellow>Recyvle</color>");
  {
    LogCapture inner;
    Log::Error("NullReference key on Recycle");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  Log::Warning("w");
  ASSERT_EQ(outer.Entries().size(), 3u);
  EXPECT_EQ(outer.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(outer.Entries()[0].text, "<color=yellow>Recyvle</color>");
  EXPECT_TRUE(outer.Contains(LogLevel::Error, "NullReference key on Recycle"));
  EXPECT_FALSE(outer.Contains(LogLevel::Info, "NullReference key on Recycle"));
  EXPECT_EQ(outer.Count(LogLevel::Warning, "w"), 1u);
}

// What the console prints of a line: plain text off a terminal, terminal colours on
// one, the line's own style restored when a tag closes; other text as written.
TEST(LogTest, ConsoleTextTurnsColourTagsIntoTerminalColoursOrDropsThem) {
  struct Case {
    const char* line;
    const char* plain;
    const char* terminal;
  };
  const Case cases[] = {
      {"<color=green> check file</color>", " check file", "\x1b[32m check file\x1b[0m"},
      {"a <color=#FFC040>gold</color> b", "a gold b", "a \x1b[38;2;255;192;64mgold\x1b[0m b"},
      {"<color=#FFC040CC>x</color>", "x", "\x1b[38;2;255;192;64mx\x1b[0m"},
      {"<color=red>r<color=cyan>c</color>r</color>", "rcr", "\x1b[31mr\x1b[36mc\x1b[0m\x1b[31mr\x1b[0m"},
      {"<b>bold</b> thin", "bold thin", "\x1b[1mbold\x1b[22m thin"},
      {"unknown <i>tag</i> and <color=nope>x", "unknown <i>tag</i> and <color=nope>x",
       "unknown <i>tag</i> and <color=nope>x"},
      {"a < b and </color> alone", "a < b and </color> alone", "a < b and </color> alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Log::ConsoleText(c.line, false), c.plain);
    EXPECT_EQ(Log::ConsoleText(c.line, true), c.terminal);
  }
  // A warning's own colour comes back after a tag closes.
  EXPECT_EQ(Log::ConsoleText("<color=red>x</color>y", true, "\x1b[33m"), "\x1b[31mx\x1b[0m\x1b[33my");
}

}  // namespace
}  // namespace velkor::platform
