#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkor::platform {

// A file could not be read whole. `tooLarge` tells a file over the size asked for
// (its bytes are not what the reader expects) from one that could not be opened or
// read at all (no access, a folder or a pipe in its place, an I/O error).
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& reason, bool tooLarge) : std::runtime_error(reason), tooLarge_(tooLarge) {}
  bool tooLarge() const { return tooLarge_; }

 private:
  bool tooLarge_;
};

// The bytes of a regular file of at most maxBytes. Opening never waits (a named pipe
// in the file's place is refused, not read), and nothing beyond maxBytes is read.
// Throws FileReadError with the reason alone ("Is a directory"), not the file's name.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace velkor::platform
