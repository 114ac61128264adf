// Every test program prints the log's warnings and errors only, as the game does
// without --verbose; the captures that tests read still see every line.
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

class QuietConsole : public ::testing::Environment {
 public:
  void SetUp() override { velkor::platform::Log::SetConsoleLevel(velkor::platform::LogLevel::Warning); }
};

const ::testing::Environment* const kQuietConsole = ::testing::AddGlobalTestEnvironment(new QuietConsole);

}  // namespace
