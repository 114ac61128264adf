#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace velkor::platform {

// Replaces a file so that readers find either its old or its new content, never a
// mix, even when the program is killed or the machine stops mid-write: the content
// goes to a temp file beside the target, is flushed to disk, renamed over the target,
// and the folder is flushed so the rename itself survives.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Writes the content to the temp file and flushes it; the target is untouched.
  // Throws StorageError.
  void Write(std::span<const std::uint8_t> content);
  // Renames the temp file over the target and flushes the folder. Throws StorageError.
  void Commit();

  const std::filesystem::path& TempPath() const { return tempPath_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path tempPath_;
  bool written_ = false;
  bool committed_ = false;
};

// Write and Commit in one call. Throws StorageError.
void ReplaceFileAtomically(const std::filesystem::path& target,
                           std::span<const std::uint8_t> content);

}  // namespace velkor::platform
