#include "platform/core/log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace velkor::platform {
namespace {

struct LogState {
  bool consoleEnabled = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* ColourOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "\x1b[33m";
    case LogLevel::Error: return "\x1b[31m";
  }
  return "";
}

const char* PrefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

void WriteToConsole(LogLevel level, std::string_view text) {
  static const bool colour = isatty(fileno(stderr)) != 0;
  const char* start = colour ? ColourOf(level) : "";
  const char* end = colour && level != LogLevel::Info ? "\x1b[0m" : "";
  std::fprintf(stderr, "%s%s%.*s%s\n", start, PrefixOf(level), static_cast<int>(text.size()),
               text.data(), end);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back({level, std::string(text)});
  }
  if (state.consoleEnabled) {
    WriteToConsole(level, text);
  }
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
      [&](const LogEntry& entry) { return entry.level == level && entry.text == text; }));
}

}  // namespace velkor::platform
