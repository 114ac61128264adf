#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor::platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine log. Lines keep their rich-text colour tags ("<color=red>…</color>")
// as written; the console (stderr) shows the tags as terminal colours when it is a
// terminal and drops them otherwise, and colours warnings and errors.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Console output can be switched off (benchmarks, quiet tools); captures still see
  // every line.
  static void SetConsoleEnabled(bool enabled);
  // Lines below this level are not printed (captures still see them); Info prints all.
  static void SetConsoleLevel(LogLevel lowest);

  // A line as the console prints it: <color=…>, </color>, <b> and </b> become terminal
  // colours and bold when `terminal` is set, else they are dropped; `baseStyle` is
  // the escape sequence the line starts with, restored when a tag closes. Other text,
  // unknown tags included, stays as written.
  static std::string ConsoleText(std::string_view text, bool terminal, std::string_view baseStyle = {});
};

// Collects every line written while it lives, for tests. Captures nest: each one
// sees the lines written during its own lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace velkor::platform
