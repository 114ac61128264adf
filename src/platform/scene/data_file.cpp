/*
 * Parses a JSON file, turning a failed open, bad syntax or an out-of-range number into a
 * DataError.
 */
#include "platform/scene/data_file.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/scene/data_error.h"

namespace velkor::platform {

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // The "/" is the JSON path of the document root, in the same message layout DataContext::Fail
  // uses.
  if (!in) throw DataError(fmt::format("{}: /: cannot open the file", file.string()));
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(fmt::format("{}: /: not valid JSON (byte {}): expected a JSON document",
                                file.string(), error.byte));
  } catch (const nlohmann::json::out_of_range&) {
    // A number beyond what a double holds ("1e400").
    throw DataError(fmt::format("{}: /: not valid JSON: expected numbers within range", file.string()));
  }
}

}  // namespace velkor::platform
