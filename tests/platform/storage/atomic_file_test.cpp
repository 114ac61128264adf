/*
 * Checks that replacing a file leaves either the old content or the new, which is written first to
 * a file named like the target with ".tmp" added. ReplaceFileAtomically does the whole replacement
 * in one call; tests that need to stop after Write use AtomicFileWriter directly and end it by a
 * kill or by leaving its scope.
 */
#include "platform/storage/atomic_file.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/storage_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
 protected:
  platform::TempFolder folder;
  std::filesystem::path target = folder.Path() / "save.dat";
};

TEST_F(AtomicFileTest, ReplacesAShorterOrLongerFileWhollyAndLeavesNoTempFile) {
  ReplaceFileAtomically(target, Bytes("a much longer previous content"));
  ReplaceFileAtomically(target, Bytes("new"));
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

TEST_F(AtomicFileTest, KillBetweenWriteAndRenameLeavesThePreviousFile) {
  ReplaceFileAtomically(target, Bytes("previous"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFileWriter writer(target);
    writer.Write(Bytes("half-saved"));
    // SIGKILL cannot be caught, so the writer's destructor does not run and the temporary file
    // stays behind.
    raise(SIGKILL);
    // Reached only if raise fails; it keeps the child out of the parent's checks and makes
    // WIFSIGNALED false there.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadText(target), "previous");
  EXPECT_EQ(ReadText(target.string() + ".tmp"), "half-saved");

  // The leftover temporary file must neither block a later replacement nor show up in its content.
  ReplaceFileAtomically(target, Bytes("next"));
  EXPECT_EQ(ReadText(target), "next");
}

TEST_F(AtomicFileTest, AbandonedWriterRemovesItsTempFileAndKeepsTheTarget) {
  ReplaceFileAtomically(target, Bytes("kept"));
  {
    AtomicFileWriter writer(target);
    writer.Write(Bytes("dropped"));
  }
  EXPECT_EQ(ReadText(target), "kept");
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderNamesTheFile) {
  const std::filesystem::path missing = folder.Path() / "gone" / "save.dat";
  try {
    ReplaceFileAtomically(missing, Bytes("x"));
    FAIL() << "expected a StorageError";
  } catch (const StorageError& error) {
    // The error has to name the temporary file, not just the target.
    EXPECT_NE(std::string(error.what()).find(missing.string() + ".tmp"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace velkor::platform
