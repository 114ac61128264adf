/*
 * Turns a readable fixture text into bytes, going through each line from left to right: pairs of
 * hex digits become one byte each, quoted text is copied as it stands, and # ends the line.
 */
#include "persistence/hex_fixture.h"

#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string>

namespace velkor::test {

std::vector<std::uint8_t> ReadHexFixture(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) {
    throw std::runtime_error("cannot open fixture " + file.string());
  }
  std::vector<std::uint8_t> bytes;
  std::string line;
  while (std::getline(stream, line)) {
    for (std::size_t at = 0; at < line.size();) {
      const char c = line[at];
      if (c == '#') {
        break;
      }
      if (c == '"') {
        const std::size_t close = line.find('"', at + 1);
        if (close == std::string::npos) {
          throw std::runtime_error("unclosed text in fixture " + file.string());
        }
        // Copies the characters between the quotes, so "ab" gives 0x61 and 0x62, and a # in there
        // is data and starts no comment.
        bytes.insert(bytes.end(), line.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     line.begin() + static_cast<std::ptrdiff_t>(close));
        at = close + 1;
      } else if (std::isxdigit(static_cast<unsigned char>(c)) != 0) {
        // Takes two characters at a time: 4F becomes 79.
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(at, 2), nullptr, 16)));
        at += 2;
      } else {
        // Anything else, such as a space, only separates.
        ++at;
      }
    }
  }
  return bytes;
}

std::vector<std::uint8_t> PersistenceFixture(const char* name) {
  return ReadHexFixture(std::filesystem::path(VELKOR_TEST_DATA_DIR) / "persistence" / name);
}

}  // namespace velkor::test
