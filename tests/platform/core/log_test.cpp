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

}  // namespace
}  // namespace velkor::platform
