/*
 * Writes a small project.json into a temporary folder, loads it as ProjectSettings and reads its
 * "services" section as ServicesSettings. Project and Read do the writing and loading, so a test
 * supplies only the section's JSON text. The tests check defaults for absent fields, the reuse of
 * a section already read and the wording of a DataError.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/data_error.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/settings_section.h"
#include "platform/services/services_settings.h"
#include "platform/storage/temp_folder.h"

namespace velkor::platform {
namespace {

// A project.json with this "services" section ("" for none).
class SettingsSection : public ::testing::Test {
 protected:
  ProjectSettings Project(const std::string& services) {
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before Load opens the file.
    std::ofstream(file_) << (services.empty() ? "{}" : R"({"services": )" + services + "}");
    return ProjectSettings::Load(file_);
  }
  // Returns a copy, since the project that holds the section is gone once this returns.
  ServicesSettings Read(const std::string& services) { return Project(services).Section<ServicesSettings>("services"); }

  platform::TempFolder folder_;
  const std::filesystem::path file_ = folder_.Path() / "project.json";
};

TEST_F(SettingsSection, ReadsNestedValuesAndKeepsDefaultsOfMissingOnes) {
  const ServicesSettings settings =
      Read(R"({"packageIdentifier": "com.a.b", "adverts": {"failRate": 1, "applicationId": "app"}})");
  EXPECT_EQ(settings.packageIdentifier, "com.a.b");
  EXPECT_DOUBLE_EQ(settings.adverts.failRate, 1.0);
  EXPECT_EQ(settings.adverts.applicationId, "app");
  EXPECT_DOUBLE_EQ(settings.adverts.rewardSeconds, 5.0);
  EXPECT_EQ(Read("").storePageAddress, "");
}

TEST_F(SettingsSection, IsReadOnceAndKeptForTheRun) {
  const ProjectSettings project = Project(R"({"packageIdentifier": "com.a.b"})");
  const ServicesSettings& first = project.Section<ServicesSettings>("services");
  // Comparing addresses catches a second parse, which comparing values would not.
  EXPECT_EQ(&project.Section<ServicesSettings>("services"), &first);
  EXPECT_EQ(first.packageIdentifier, "com.a.b");
}

TEST_F(SettingsSection, BadValuesNameTheFileAndPath) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"adverts": {"failrate": 1}})", "project.json: /services/adverts/failrate: unknown field"},
      {R"({"packageIdentifier": 1})", "project.json: /services/packageIdentifier: expected a string"},
      {R"([1])", "project.json: /services: expected an object"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.json);
      ADD_FAILURE() << c.json;
    } catch (const DataError& error) {
      // The message starts with the file's full path, so the folder goes before the table's text.
      EXPECT_EQ(error.what(), folder_.Path().string() + "/" + c.message);
    }
  }
}

}  // namespace
}  // namespace velkor::platform
