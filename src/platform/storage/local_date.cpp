/*
 * Formats the local calendar date as text, taking the time from a replaceable clock or, when none
 * is set, the system clock.
 */
#include "platform/storage/local_date.h"

#include <utility>

#include <fmt/format.h>

namespace velkor::platform {
namespace {

WallClock& Clock() {
  static WallClock clock;
  return clock;
}

std::chrono::system_clock::time_point Now() {
  return Clock() ? Clock()() : std::chrono::system_clock::now();
}

}  // namespace

std::string LocalDate::TodayText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Now());
  std::tm today{};
  localtime_r(&now, &today);
  // Only the time fields change, so the date stays the one localtime_r computed.
  today.tm_hour = 0;
  today.tm_min = 0;
  today.tm_sec = 0;
  return GeneralDateTimeText(today);
}

void LocalDate::SetClock(WallClock clock) { Clock() = std::move(clock); }

std::string GeneralDateTimeText(const std::tm& localTime) {
  // Hour 0 gives 12 AM, 12 gives 12 PM and 21 gives 9 PM.
  const int hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", localTime.tm_mon + 1, localTime.tm_mday,
                     localTime.tm_year + 1900, hour12, localTime.tm_min, localTime.tm_sec,
                     localTime.tm_hour < 12 ? "AM" : "PM");
}

}  // namespace velkor::platform
