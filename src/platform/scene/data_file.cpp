#include "platform/scene/data_file.h"

#include <fmt/format.h>

#include "platform/core/file_read.h"
#include "platform/scene/data_error.h"

namespace velkor::platform {
namespace {

// Thrown from the parser's callback to stop at a document nested too deep.
struct TooDeep {};

nlohmann::json ParseDataText(const std::string& text, const std::string& file) {
  const nlohmann::json::parser_callback_t depthCheck = [](int depth, nlohmann::json::parse_event_t event,
                                                         nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= kMaxDataDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text, depthCheck);
  } catch (const TooDeep&) {
    throw DataError(fmt::format("{}: /: expected arrays and objects nested at most {} deep", file, kMaxDataDepth));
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
