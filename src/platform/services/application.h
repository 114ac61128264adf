#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor::platform {

// The application's own facts and the few things it asks of the platform.
namespace Application {

// The build's version string ("0.1.0").
std::string_view Version();
// The package identifier, a setting ("services" / "packageIdentifier").
std::string Identifier();

// True for a reverse-domain name: two or more dot-separated labels, each a letter
// followed by letters, digits or underscores ("com.example.game").
bool IsReverseDomainName(std::string_view identifier);
// The store page address: `pattern` (an https address) with "{id}" replaced by the
// identifier; nullopt when either is refused.
std::optional<std::string> StorePageAddress(std::string_view pattern, std::string_view identifier);
// Opens the game's store page with the platform's URL opener (no shell). A refused
// address is an error line in the log and opens nothing; returns whether it opened.
bool OpenStorePage();

// Keeps the screen from dimming or locking while the game runs.
void SetKeepScreenAwake(bool keepAwake);

}  // namespace Application

}  // namespace velkor::platform
