/*
 * The constructor creates a uniquely named folder and the destructor deletes it through path_.
 */
#include "platform/storage/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/storage_error.h"

namespace velkor::platform {

TempFolder::TempFolder() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "velkor-XXXXXX").string();
  // mkdtemp overwrites the X's in pattern with the name it made, so path_ is set only afterwards.
  if (error || ::mkdtemp(pattern.data()) == nullptr) {
    throw StorageError(fmt::format("cannot make a temp folder: {}", error ? error.message() : std::strerror(errno)));
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A removal error is dropped, because an exception leaving a destructor would terminate the
  // program.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace velkor::platform
