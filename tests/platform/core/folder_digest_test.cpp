/*
 * Checks that a folder's digest follows the names and bytes of its files and not the place where
 * the folder lies. The fixture writes a small content folder inside a scratch one. The test takes
 * its digest, compares that of a copy elsewhere, then applies changes one at a time, undoing each
 * before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/folder_digest.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  // A file stream does not create missing folders, so tracks/ has to exist first; binary mode
  // keeps line ends as given.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class FolderDigestTest : public ::testing::Test {
 protected:
  FolderDigestTest() {
    Write(folder / "project.json", "{}");
    Write(folder / "tracks/Level0.json", "{\"points\": []}");
  }

  TempFolder scratch;
  // Built from scratch, so it has to stay declared after it.
  const fs::path folder = scratch.Path() / "content";
};

// The same files give the same digest wherever the folder lies; each kind of change
// gives another.
TEST_F(FolderDigestTest, EveryChangeOfTheFilesChangesTheDigest) {
  const std::uint64_t original = FolderDigest(folder);
  const fs::path copy = scratch.Path() / "copy";
  fs::copy(folder, copy, fs::copy_options::recursive);
  EXPECT_EQ(FolderDigest(copy), original);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  const std::vector<Change> changes = {
      {"a byte changed", [&] { Write(folder / "project.json", "{ }"); }, [&] { Write(folder / "project.json", "{}"); }},
      {"a file added", [&] { Write(folder / "tracks/Level1.json", ""); },
       [&] { fs::remove(folder / "tracks/Level1.json"); }},
      {"a file renamed", [&] { fs::rename(folder / "tracks/Level0.json", folder / "tracks/Level9.json"); },
       [&] { fs::rename(folder / "tracks/Level9.json", folder / "tracks/Level0.json"); }},
      {"a file removed", [&] { fs::remove(folder / "project.json"); }, [&] { Write(folder / "project.json", "{}"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_NE(FolderDigest(folder), original);
    change.undo();
    // The next change starts from the same files again; a file rewritten with equal bytes counts
    // as unchanged.
    EXPECT_EQ(FolderDigest(folder), original);
  }
}

}  // namespace
}  // namespace velkor::platform
