/*
 * Validates the package identifier and the store page pattern, builds the store address from them
 * and hands it to SDL, which also controls the screen saver. Both strings come from the current
 * services settings and are checked before the identifier is inserted, so a refused value never
 * reaches the URL opener. Nothing is cached here between calls.
 */
#include "platform/services/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/services_settings.h"

namespace velkor::platform {
namespace {

constexpr std::string_view kIdPlaceholder = "{id}";
constexpr std::size_t kMaxIdentifierLength = 255;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLabelChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

bool IsLabel(std::string_view label) {
  return !label.empty() && IsLetter(label.front()) &&
         std::all_of(label.begin(), label.end(), IsLabelChar);
}

// An https address of printable characters without spaces, with one placeholder.
bool IsAddressPattern(std::string_view pattern) {
  // Bytes of UTF-8 sequences fall outside this range whether char is signed or not, so non-ASCII
  // addresses are refused.
  const auto printable = [](char c) { return c > ' ' && c < 0x7f; };
  const std::size_t first = pattern.find(kIdPlaceholder);
  // The npos test comes before the second search, whose start offset would otherwise wrap around.
  return pattern.starts_with("https://") && std::all_of(pattern.begin(), pattern.end(), printable) &&
         first != std::string_view::npos &&
         pattern.find(kIdPlaceholder, first + kIdPlaceholder.size()) == std::string_view::npos;
}

}  // namespace

std::string_view Application::Version() { return VELKOR_VERSION; }

std::string Application::Identifier() { return CurrentServicesSettings().packageIdentifier; }

bool Application::IsReverseDomainName(std::string_view identifier) {
  if (identifier.size() > kMaxIdentifierLength) return false;
  int labels = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = identifier.find('.', start);
    // At the last label dot is npos, and the huge count makes substr run to the end. An empty
    // label fails here, so "com..game" and "com.game." are refused.
    if (!IsLabel(identifier.substr(start, dot - start))) return false;
    ++labels;
    if (dot == std::string_view::npos) return labels >= 2;
    start = dot + 1;
  }
}

std::optional<std::string> Application::StorePageAddress(std::string_view pattern,
                                                         std::string_view identifier) {
  if (!IsAddressPattern(pattern) || !IsReverseDomainName(identifier)) return std::nullopt;
  std::string address(pattern);
  // The pattern check has guaranteed a placeholder, so find cannot miss and replace cannot throw
  // out_of_range.
  address.replace(address.find(kIdPlaceholder), kIdPlaceholder.size(), identifier);
  return address;
}

bool Application::OpenStorePage() {
  const ServicesSettings& settings = CurrentServicesSettings();
  const auto address = StorePageAddress(settings.storePageAddress, settings.packageIdentifier);
  if (!address) {
    Log::Error(fmt::format("Store page refused: \"{}\" with package identifier \"{}\"",
                           settings.storePageAddress, settings.packageIdentifier));
    return false;
  }
  if (SDL_OpenURL(address->c_str()) != 0) {
    Log::Error(fmt::format("Store page {} could not be opened: {}", *address, SDL_GetError()));
    return false;
  }
  return true;
}

void Application::SetKeepScreenAwake(bool keepAwake) {
  if (keepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace velkor::platform
