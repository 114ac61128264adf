#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace velkor::platform {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// Today's date as the player's calendar sees it.
class LocalDate {
 public:
  // Today's local date at time of day zero in the general date-and-time form, for
  // example "12/23/2026 12:00:00 AM".
  static std::string TodayText();
  // Replaces the wall clock (tests); an empty clock restores the system clock.
  static void SetClock(WallClock clock);
};

// The general date-and-time form: month/day/year hour:minute:second AM|PM, with month,
// day and the 12-hour hour unpadded ("1/5/2026 9:07:03 PM").
std::string GeneralDateTimeText(const std::tm& localTime);

}  // namespace velkor::platform
