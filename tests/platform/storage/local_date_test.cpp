/*
 * Checks the text form of a date and time, and today's date as taken from a replaceable clock. The
 * clock tests turn a local time into an instant, install a clock fixed at it, and expect that
 * day's text with the time set to midnight.
 */
#include "platform/storage/local_date.h"

#include <gtest/gtest.h>

namespace velkor::platform {
namespace {

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  // Lets mktime find out whether daylight saving applies; a fixed 0 could move a summer time by an
  // hour.
  time.tm_isdst = -1;
  return time;
}

TEST(GeneralDateTimeText, WritesMonthDayYearAndTwelveHourTime) {
  struct Case {
    std::tm time;
    const char* text;
  };
  // Hour 0 is written as 12 AM, 12 as 12 PM and 21 as 9 PM. Minutes and seconds are padded to two
  // digits; month, day and hour are not.
  const Case cases[] = {
      {LocalTime(2026, 12, 23, 0, 0, 0), "12/23/2026 12:00:00 AM"},
      {LocalTime(2026, 1, 5, 21, 7, 3), "1/5/2026 9:07:03 PM"},
      {LocalTime(2027, 6, 30, 12, 0, 0), "6/30/2027 12:00:00 PM"},
      {LocalTime(2027, 6, 30, 11, 59, 59), "6/30/2027 11:59:59 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralDateTimeText(c.time), c.text);
  }
}

class TodayTextTest : public ::testing::Test {
 protected:
  // The clock is static, so a fixed one left in place would reach later tests.
  void TearDown() override { LocalDate::SetClock({}); }

  static void SetLocalNow(int year, int month, int day, int hour, int minute) {
    std::tm time = LocalTime(year, month, day, hour, minute, 0);
    // mktime reads the fields as local time, so the expected dates hold in whatever time zone the
    // test runs.
    const auto now = std::chrono::system_clock::from_time_t(std::mktime(&time));
    LocalDate::SetClock([now] { return now; });
  }
};

TEST_F(TodayTextTest, IsTheLocalDateOfTheClockAtMidnight) {
  struct Case {
    int year, month, day, hour, minute;
    const char* text;
  };
  // The first two rows are the start and end of one day and give the same text; two minutes after
  // the second, the date moves on.
  const Case cases[] = {
      {2026, 12, 23, 0, 0, "12/23/2026 12:00:00 AM"},
      {2026, 12, 23, 23, 59, "12/23/2026 12:00:00 AM"},
      {2026, 12, 24, 0, 1, "12/24/2026 12:00:00 AM"},
      {2027, 3, 4, 15, 30, "3/4/2027 12:00:00 AM"},
  };
  for (const Case& c : cases) {
    SetLocalNow(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(LocalDate::TodayText(), c.text);
  }
}

}  // namespace
}  // namespace velkor::platform
