#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velkor::test {

// Reads an annotated byte fixture: hex pairs separated by white space, "text" for its
// ASCII bytes, '#' to the end of the line as a comment.
std::vector<std::uint8_t> ReadHexFixture(const std::filesystem::path& file);

// A fixture of tests/data/persistence.
std::vector<std::uint8_t> PersistenceFixture(const char* name);

}  // namespace velkor::test
