/*
 * Writes content to a temp file in the target's folder, then renames it over the target; a system
 * call that fails ends in a StorageError. Write must come before Commit, which renames whatever
 * the temp path holds. Two flags record how far the writer got, so its destructor deletes the temp
 * file unless the rename happened.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/storage/storage_error.h"

namespace velkor::platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path) {
  // The message reads errno before unwinding closes the descriptor, which could overwrite it.
  throw StorageError(fmt::format("cannot {} {}: {}", action, path.string(), std::strerror(errno)));
}

// Closes the descriptor when the scope ends, whichever way it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now so that a failing close (delayed write error) is seen.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(std::move(target)), tempPath_(target_.string() + ".tmp") {}

AtomicFileWriter::~AtomicFileWriter() {
  if (written_ && !committed_) {
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
  }
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> content) {
  FileDescriptor file(::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) {
    Fail("create", tempPath_);
  }
  // Set as soon as the file is open, so a failure further down still gets it removed by the
  // destructor.
  written_ = true;
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t count = ::write(file.Get(), content.data() + done, content.size() - done);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("write", tempPath_);
    }
    // A write may take only part of the data: of 10 bytes, a count of 4 leaves 6, sent from offset
    // 4.
    done += static_cast<std::size_t>(count);
  }
  if (::fsync(file.Get()) != 0) {
    Fail("flush", tempPath_);
  }
  if (file.Close() != 0) {
    Fail("close", tempPath_);
  }
}

void AtomicFileWriter::Commit() {
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    Fail("replace", target_);
  }
  // Set before the folder flush: the rename has happened, so a failed flush still throws but
  // leaves the new content in place.
  committed_ = true;
  const std::filesystem::path folder =
      target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
    Fail("flush folder", folder);
  }
}

void ReplaceFileAtomically(const std::filesystem::path& target,
                           std::span<const std::uint8_t> content) {
  AtomicFileWriter writer(target);
  writer.Write(content);
  writer.Commit();
}

}  // namespace velkor::platform
