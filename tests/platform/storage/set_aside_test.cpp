/*
 * Checks that a file is moved out of the way under the first free ".bad" name, together with the
 * companions whose suffixes are given. One folder is used for all rounds, so the names taken in
 * earlier rounds push later ones to higher numbers.
 */
#include "platform/storage/set_aside.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/storage_error.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(SetAside, TakesTheFirstNameFreeForTheFileAndItsCompanions) {
  const platform::TempFolder temp;
  const std::filesystem::path file = temp.Path() / "prefs.sqlite3";
  struct Case {
    const char* expected;  // the name it is kept as
    bool withLog;
  };
  // The third time only the log's new name is taken already: the next number is used.
  std::ofstream(temp.Path() / "prefs.sqlite3.bad.2-wal") << "kept earlier";
  // Round one finds ".bad" free. Round two finds it taken and uses ".bad.1". In round three
  // ".bad.2" is free for the file but not for its log, so both go to ".bad.3".
  const Case cases[] = {{"prefs.sqlite3.bad", true},
                        {"prefs.sqlite3.bad.1", false},
                        {"prefs.sqlite3.bad.3", true}};
  for (const Case& c : cases) {
    std::ofstream(file) << "store " << c.expected;
    if (c.withLog) {
      std::ofstream(file.string() + "-wal") << "log " << c.expected;
    }
    EXPECT_EQ(SetAside(file, {"-wal", "-shm"}), temp.Path() / c.expected);
    EXPECT_EQ(ReadText(temp.Path() / c.expected), std::string("store ") + c.expected);
    // A companion that was not there must not appear under the new name either.
    EXPECT_EQ(std::filesystem::exists(temp.Path() / (std::string(c.expected) + "-wal")), c.withLog) << c.expected;
    if (c.withLog) {
      EXPECT_EQ(ReadText(temp.Path() / (std::string(c.expected) + "-wal")), std::string("log ") + c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  }
  // The older log must not have been overwritten.
  EXPECT_EQ(ReadText(temp.Path() / "prefs.sqlite3.bad.2-wal"), "kept earlier");
}

TEST(SetAside, AFileThatIsNotThereCannotBeMoved) {
  const platform::TempFolder temp;
  EXPECT_THROW(SetAside(temp.Path() / "save.dat"), StorageError);
}

}  // namespace
}  // namespace velkor::platform
