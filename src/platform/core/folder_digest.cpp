/*
 * Reduces a folder to one number by collecting its regular files at any depth, sorting them and
 * feeding them through a single hash. Directory errors end the walk without an exception, so a
 * missing folder gives the digest of no files.
 */
#include "platform/core/folder_digest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/byte_codec.h"

namespace velkor::platform {

std::uint64_t FolderDigest(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  }
  // Directory order is unspecified, and the hash depends on order.
  std::sort(files.begin(), files.end());
  Fnv1a64 digest;
  std::array<char, 1 << 16> buffer{};
  for (const std::filesystem::path& file : files) {
    digest.Add(file.lexically_relative(folder).generic_string());
    // The explicit length matters: taken as a C string, this would be empty.
    digest.Add(std::string_view("\0", 1));
    std::ifstream in(file, std::ios::binary);
    std::uint64_t size = 0;
    // The last, short read fails but still delivers bytes: 70000 come as 65536 and 4464.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      const auto count = static_cast<std::size_t>(in.gcount());
      digest.Add(std::string_view(buffer.data(), count));
      size += count;
    }
    std::vector<std::uint8_t> sizeBytes;
    ByteWriter(sizeBytes).U64(size);
    digest.Add(sizeBytes);
  }
  return digest.value();
}

}  // namespace velkor::platform
