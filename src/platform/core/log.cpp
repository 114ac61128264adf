/*
 * Hands each log line to the live captures and, if its level passes the console settings, prints
 * it to stderr. Both steps run in Log::Write under the mutex of one shared LogState, where
 * captures register themselves for their lifetime. Captures store the text with its tags; for the
 * console, ConsoleText turns the tags into escape sequences or drops them, and WriteToConsole adds
 * the level's colour and prefix.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace velkor::platform {
namespace {

// Lines may come from worker threads (start-up work done beside the main thread): one
// line is written at a time, so lines never interleave.
struct LogState {
  std::mutex mutex;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from the initialisers of other static objects.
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

// The reset ends colour and bold together, while kNotBold ends bold alone and leaves the colour
// standing.
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kNotBold = "\x1b[22m";

// The rich-text colour names, as the nearest terminal colours.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNamedColours{{
    {"red", "\x1b[31m"},
    {"green", "\x1b[32m"},
    {"lime", "\x1b[92m"},
    {"blue", "\x1b[34m"},
    {"white", "\x1b[97m"},
    {"black", "\x1b[30m"},
    {"yellow", "\x1b[33m"},
    {"cyan", "\x1b[36m"},
    {"magenta", "\x1b[35m"},
    {"orange", "\x1b[38;5;214m"},
    {"grey", "\x1b[90m"},
    {"gray", "\x1b[90m"},
}};

std::optional<int> HexByte(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // from_chars succeeds on a valid beginning, so "4G" would read as 4 without the check that it
  // reached the end.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The escape sequence of a tag's colour value ("red", "#FFC040", "#FFC040CC").
std::optional<std::string> ColourSequence(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  for (const auto& [name, sequence] : kNamedColours) {
    if (value == name) return std::string(sequence);
  }
  // Checking the length first also keeps an empty value away from front().
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value.front() != '#') return std::nullopt;
  const auto r = HexByte(value.substr(1, 2));
  const auto g = HexByte(value.substr(3, 2));
  const auto b = HexByte(value.substr(5, 2));
  // The alpha digits must parse but are then dropped, as the sequence has no place for them:
  // "#FFC040CC" gives 38;2;255;192;64, the same as "#FFC040".
  if (value.size() == 9 && !HexByte(value.substr(7, 2))) return std::nullopt;
  if (!r || !g || !b) return std::nullopt;
  return "\x1b[38;2;" + std::to_string(*r) + ";" + std::to_string(*g) + ";" + std::to_string(*b) + "m";
}

void WriteToConsole(LogLevel level, std::string_view text) {
  static const bool terminal = isatty(fileno(stderr)) != 0;
  const std::string_view start = terminal ? ColourOf(level) : "";
  const std::string line = Log::ConsoleText(text, terminal, start);
  // An Info line without escape sequences has nothing to undo; any other line on a terminal ends
  // with a reset, so that an unclosed colour does not run into later output.
  const bool styled = terminal && (level != LogLevel::Info || line.find('\x1b') != std::string::npos);
  std::fprintf(stderr, "%.*s%s%s%.*s\n", static_cast<int>(start.size()), start.data(), PrefixOf(level), line.c_str(),
               static_cast<int>(styled ? kReset.size() : 0), kReset.data());
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// The mutex is not recursive, so nothing called while it is held may log or create a capture.
void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const std::scoped_lock lock(state.mutex);
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back({level, std::string(text)});
  }
  // Relies on LogLevel being declared in rising order of severity.
  if (state.consoleEnabled && level >= state.consoleLevel) {
    WriteToConsole(level, text);
  }
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

void Log::SetConsoleLevel(LogLevel lowest) { State().consoleLevel = lowest; }

std::string Log::ConsoleText(std::string_view text, bool terminal, std::string_view baseStyle) {
  std::string out;
  out.reserve(text.size());
  // The colours open at each point, innermost last, and the number of open <b>.
  std::vector<std::string> colours;
  int bold = 0;
  // A terminal cannot return to its previous colour, so closing a colour resets everything and
  // builds the style up again. In "<color=red>a<color=blue>b</color>c" the closing tag emits
  // reset, base style and red, so c is red again.
  const auto restyle = [&] {
    out += kReset;
    out += baseStyle;
    if (!colours.empty()) out += colours.back();
    if (bold > 0) out += kBold;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
    // With no '<' left, close is npos as well, so this one test covers both plain remaining text
    // and a tag that never ends.
    if (close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    constexpr std::string_view kColourTag = "color=";
    bool known = true;
    // Open tags are tracked even when no terminal is attached, because a closing tag is
    // recognised, and so dropped, only while its partner is open.
    if (tag == "b") {
      ++bold;
      if (terminal) out += kBold;
    } else if (tag == "/b" && bold > 0) {
      // Nested bold ends with the outermost tag: in "<b>a<b>b</b>c</b>" the first "</b>" lowers
      // the count to 1 and c stays bold.
      --bold;
      if (terminal && bold == 0) out += kNotBold;
    } else if (tag == "/color" && !colours.empty()) {
      colours.pop_back();
      if (terminal) restyle();
    } else if (const auto sequence = tag.starts_with(kColourTag) ? ColourSequence(tag.substr(kColourTag.size()))
                                                                 : std::nullopt;
               sequence) {
      colours.push_back(*sequence);
      if (terminal) out += *sequence;
    } else {
      known = false;
    }
    if (!known) out += text.substr(open, close - open + 1);
    at = close + 1;
  }
  return out;
}

// The log keeps this object's address, so a capture must stay where it was built.
LogCapture::LogCapture() {
  const std::scoped_lock lock(State().mutex);
  State().captures.push_back(this);
}

// Taking the lock waits for a Write in progress on another thread, which may still be adding to
// entries_. Removal is by address, so captures may end in any order.
LogCapture::~LogCapture() {
  const std::scoped_lock lock(State().mutex);
  std::erase(State().captures, this);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

// Compares the whole text as logged, tags included, not a part of it.
std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
      [&](const LogEntry& entry) { return entry.level == level && entry.text == text; }));
}

}  // namespace velkor::platform
