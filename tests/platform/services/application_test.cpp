/*
 * Checks the barrier between configured text and the address that is opened for the store page.
 * Identifiers are tested first, then the filling of an address pattern with one, and last the
 * whole path from a content folder's settings to a refused opening. A refusal is a plain result at
 * each stage: false, no address, or false with one logged error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/services/application.h"

namespace velkor::platform {
namespace {

TEST(ReverseDomainName, AcceptsOnlyDotSeparatedIdentifierLabels) {
  // The last row is 4 + 252 = 256 characters long and otherwise well formed, so its length alone
  // is what refuses it.
  const struct {
    std::string identifier;
    bool valid;
  } cases[] = {
      {"com.example.game", true},
      {"org.velkor.Hover_Race2", true},
      {"", false},
      {"com", false},
      {"com..game", false},
      {".com.game", false},
      {"com.game.", false},
      {"com.1game", false},
      {"com.game;rm -rf ~", false},
      {"com.game&id=other", false},
      {"com.game/../../x", false},
      {"com.ga me", false},
      {"com.game\n", false},
      {"com.g\xc3\xa4me", false},
      {"com." + std::string(252, 'a'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Application::IsReverseDomainName(c.identifier), c.valid) << c.identifier;
  }
}

TEST(StorePageAddress, FillsAnHttpsPatternAndRefusesEverythingElse) {
  constexpr const char* kPattern = "https://store.example/details?id={id}";
  EXPECT_EQ(Application::StorePageAddress(kPattern, "com.example.game"),
            "https://store.example/details?id=com.example.game");

  // The first three rows pair a good pattern with a bad identifier. The others keep a good
  // identifier and break the pattern: a scheme other than https, no placeholder, two placeholders,
  // or a space.
  const struct {
    const char* pattern;
    const char* identifier;
  } refused[] = {
      {kPattern, "com.example.game\" && rm -rf ~"},
      {kPattern, "com.example.game#x"},
      {kPattern, "game"},
      {"http://store.example/details?id={id}", "com.example.game"},
      {"file:///etc/{id}", "com.example.game"},
      {"https://store.example/details", "com.example.game"},
      {"https://store.example/{id}/{id}", "com.example.game"},
      {"https://store.example/details?id={id} --new-window", "com.example.game"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(Application::StorePageAddress(c.pattern, c.identifier)) << c.pattern << " " << c.identifier;
  }
}

TEST(StorePage, HostilePackageIdentifierInTheSettingsOpensNothing) {
  Engine engine({.contentDir = VELKOR_SERVICES_CONTENT_DIR "/hostile"});
  // The settings hand the identifier over unchanged, which shows that the refusal below happens
  // when the page is opened, not when the settings are read.
  EXPECT_EQ(Application::Identifier(), "com.velkor.game;xdg-open file:///etc/passwd");
  // Created after the engine, so lines logged during its start do not count towards the single
  // entry expected.
  LogCapture log;
  EXPECT_FALSE(Application::OpenStorePage());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.Entries()[0].text.find("Store page refused"), std::string::npos);
}

}  // namespace
}  // namespace velkor::platform
