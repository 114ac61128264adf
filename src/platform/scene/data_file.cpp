#include "platform/scene/data_file.h"

#include <fmt/format.h>

#include "platform/core/file_read.h"
#include "platform/scene/data_error.h"

namespace velkor::platform {
namespace {

// Whether arrays and objects in the JSON text nest deeper than `limit` (brackets
// inside strings do not count). Checked before parsing, in one pass: the parser's own
// callback would do it, but makes an array of objects cost its length squared.
bool NestsDeeperThan(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

nlohmann::json ParseDataText(const std::string& text, const std::string& file) {
  if (NestsDeeperThan(text, kMaxDataDepth)) {
    throw DataError(fmt::format("{}: /: expected arrays and objects nested at most {} deep", file, kMaxDataDepth));
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(fmt::format("{}: /: not valid JSON (byte {}): expected a JSON document", file, error.byte));
  } catch (const nlohmann::json::out_of_range&) {
    // A number beyond what a double holds ("1e400").
    throw DataError(fmt::format("{}: /: not valid JSON: expected numbers within range", file));
  }
}

}  // namespace

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = ReadRegularFile(file, kMaxDataFileBytes);
  } catch (const FileReadError& error) {
    if (error.tooLarge()) {
      throw DataError(fmt::format("{}: /: expected a file of at most {} MiB", file.string(), kMaxDataFileBytes >> 20));
    }
    throw DataError(fmt::format("{}: /: cannot open the file ({})", file.string(), error.what()));
  }
  return ParseDataText(text, file.string());
}

}  // namespace velkor::platform
