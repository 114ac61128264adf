#include <gtest/gtest.h>

#include "platform/scene/data_error.h"
#include "platform/services/services_settings.h"
#include "platform/scene/settings_section.h"

namespace velkor::platform {
namespace {

ServicesSettings Read(const std::string& json) {
  ServicesSettings settings;
  ReadSettingsSection(json, "project.json", "services", settings);
  return settings;
}

TEST(SettingsSection, ReadsNestedValuesAndKeepsDefaultsOfMissingOnes) {
  const ServicesSettings settings =
      Read(R"({"packageIdentifier": "com.a.b", "adverts": {"failRate": 1, "applicationId": "app"}})");
  EXPECT_EQ(settings.packageIdentifier, "com.a.b");
  EXPECT_DOUBLE_EQ(settings.adverts.failRate, 1.0);
  EXPECT_EQ(settings.adverts.applicationId, "app");
  EXPECT_DOUBLE_EQ(settings.adverts.rewardSeconds, 5.0);
  EXPECT_EQ(Read("").storePageAddress, "");
}

TEST(SettingsSection, BadValuesNameTheFileAndPath) {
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
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace velkor::platform
