#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/content_folder.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;

// The program at PREFIX/games/velkor finds its data by the installed layout's path
// from the program, whatever the prefix, or else through the build tree's link
// beside it; with neither it names where the installed data belongs.
TEST(ContentFolder, IsTheInstalledDataElseTheBuildTreesLink) {
  enum class Found { Installed, BuildTree };
  struct Case {
    const char* name;
    bool installed;
    bool buildTree;
    Found expected;
  };
  const Case cases[] = {
      {"installed", true, false, Found::Installed},
      {"build tree", false, true, Found::BuildTree},
      {"both", true, true, Found::Installed},
      {"neither", false, false, Found::Installed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TempFolder prefix;
    const fs::path program = prefix.Path() / "games" / "velkor";
    const fs::path installed = (prefix.Path() / "games" / VELKOR_CONTENT_FROM_PROGRAM).lexically_normal();
    const fs::path buildTree = prefix.Path() / "games" / "content";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "";
    for (const auto& [wanted, folder] : {std::pair{c.installed, installed}, std::pair{c.buildTree, buildTree}}) {
      if (!wanted) continue;
      fs::create_directories(folder);
      std::ofstream(folder / "project.json") << "{}";
    }
    EXPECT_EQ(ContentBesideProgram(program), c.expected == Found::Installed ? installed : buildTree);
  }
}

}  // namespace
}  // namespace velkor::testing
