#include "platform/scene/data_file.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/scene/data_error.h"

namespace velkor::platform {

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(fmt::format("{}: /: cannot open the file", file.string()));
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(fmt::format("{}: /: not valid JSON (byte {}): expected a JSON document",
                                file.string(), error.byte));
  }
}

}  // namespace velkor::platform
