/*
 * Checks the layout file format from both sides: refused layouts must fail with one exact message,
 * and a written layout must load back as the same records. The first test feeds stored bad files
 * to LoadMapData and compares the DataError text. The second builds a MapData in memory, sends it
 * through WriteMapData and a temporary file, and compares what LoadMapData returns field by field.
 */
#include "maps/map_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/data_error.h"

namespace velkor::testing {
namespace {

using platform::Vector3;

const std::string kBadLayouts = VELKOR_TEST_DATA_DIR "/maps/content/maps/";

struct BadLayout {
  const char* file;
  const char* error;  // after the file's path
};

// One line naming the file, the record and what was expected; nothing is read.
TEST(MapDataTest, BadRecordsRefuseTheLayoutNamingFileAndRecord) {
  // Messages give kinds by name and by template index, so both forms are part of what is compared.
  const BadLayout cases[] = {
      {"UnknownKind.json", "/items/1/ItemType: expected one of Coins, SpeedUp (or template index 0 … 1)"},
      {"KindBeyondList.json", "/obstacles/1/ObsType: expected one of Cube, changDirControl (or template index 0 … 1)"},
      {"NotFinite.json", "/items/0/ItemScale: expected [x, y, z], each from -1000000 to 1000000"},
      {"Overflow.json", "/: not valid JSON: expected numbers within range"},
      {"MissingPosition.json", "/items/0/ItemPosition: missing"},
      {"UnknownField.json", "/items/0/ItemSize: unknown field"},
  };
  for (const BadLayout& bad : cases) {
    SCOPED_TRACE(bad.file);
    const std::string file = kBadLayouts + bad.file;
    try {
      LoadMapData(file);
      // Reached only when LoadMapData returns without throwing; a refusal jumps past it to the
      // handler.
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& error) {
      EXPECT_EQ(std::string(error.what()), file + ": " + bad.error);
    }
  }
}

// What the layout tool writes reads back as the same records, to 1/1000.
TEST(MapDataTest, WrittenLayoutReadsBackTheSameRecords) {
  MapData data;
  data.level = 2;
  data.items.emplace_back(typeItem::SpeedUp, Vector3{-1.5f, 9.0f, 120.25f}, Vector3{0.0f, 90.0f, 359.5f},
                          Vector3{2.0f, 2.0f, 2.0f});
  // The x of -0.0001 is finer than the 1/1000 that is kept, so it comes back as 0, while 1e4 must
  // survive unchanged.
  data.items.emplace_back(typeItem::Coins, Vector3{-0.0001f, 1e4f, 3.0f}, Vector3{0.0f}, Vector3{1.0f});
  data.obstacles.emplace_back(typeObstacke::changDirControl, Vector3{4.0f, 5.0f, 6.0f}, Vector3{10.0f, 0.0f, 0.0f},
                              Vector3{1.0f, 3.0f, 1.0f});
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "written_layout.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the load
  // below opens the file.
  std::ofstream(file) << WriteMapData(data);

  const MapData read = LoadMapData(file);
  EXPECT_EQ(read.level, 2);
  ASSERT_EQ(read.items.size(), 2u);
  ASSERT_EQ(read.obstacles.size(), 1u);
  EXPECT_EQ(read.items[0].ItemType, typeItem::SpeedUp);
  EXPECT_EQ(read.items[0].ItemPosition, (Vector3{-1.5f, 9.0f, 120.25f}));
  EXPECT_EQ(read.items[0].ItemRotation, (Vector3{0.0f, 90.0f, 359.5f}));
  EXPECT_EQ(read.items[0].ItemScale, (Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(read.items[1].ItemPosition, (Vector3{0.0f, 1e4f, 3.0f}));
  EXPECT_EQ(read.obstacles[0].ObsType, typeObstacke::changDirControl);
  EXPECT_EQ(read.obstacles[0].ObsRotation, (Vector3{10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(read.obstacles[0].ObsScale, (Vector3{1.0f, 3.0f, 1.0f}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace velkor::testing
