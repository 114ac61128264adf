/*
 * Converts the bindings to text and back and keeps one preference for each action. StoreBindings
 * writes what LoadBindings reads, and both need the same defaults, since an empty preference
 * stands for them. PlayerInputSettings loads the stored bindings over the defaults and returns
 * complete input settings.
 */
#include "bindings/saved_bindings.h"

#include <fmt/format.h>

#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"

namespace velkor {
namespace {

template <class T>
std::string Names(const std::vector<T>& codes) {
  std::string names;
  for (const T code : codes) {
    if (!names.empty()) names += ',';
    names += platform::EnumName(code);
  }
  return names;
}

// The comma-separated names of `text`, each a member of T; false when one is not.
template <class T>
bool ParseNames(std::string_view text, std::vector<T>& codes) {
  // Empty text never enters the loop and gives an empty list, which counts as success; "W," fails,
  // because the comma promises a name that does not follow.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::optional<T> code = platform::ParseEnum<T>(text.substr(0, comma));
    if (!code) return false;
    codes.push_back(*code);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;
  }
  return true;
}

std::string PreferenceOf(std::size_t action) {
  return std::string(kBindingPreference) + std::string(ControlActions::All[action].name);
}

}  // namespace

// The slash is written even when both lists are empty, so an action with nothing bound is stored
// as "/" and stays distinct from the empty text that means its defaults.
std::string BindingText(const ControlBindings::Binding& binding) {
  return Names(binding.keys) + '/' + Names(binding.gamepadButtons);
}

std::optional<ControlBindings::Binding> ParseBindingText(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  ControlBindings::Binding binding;
  if (!ParseNames(text.substr(0, slash), binding.keys) || !ParseNames(text.substr(slash + 1), binding.gamepadButtons)) {
    return std::nullopt;
  }
  return binding;
}

ControlBindings LoadBindings(const platform::Preferences& prefs, const ControlBindings& defaults) {
  ControlBindings bindings = defaults;
  for (std::size_t action = 0; action < ControlBindings::kActionCount; ++action) {
    const std::string key = PreferenceOf(action);
    const std::string text = prefs.GetString(key);
    if (text.empty()) continue;
    if (const auto binding = ParseBindingText(text)) {
      // The stored binding replaces both lists whole; nothing is merged in from the defaults.
      bindings[action] = *binding;
    } else {
      platform::Log::Warning(
          fmt::format("The preference {} holds \"{}\", which is no binding: the action keeps its defaults", key, text));
    }
  }
  return bindings;
}

void StoreBindings(platform::Preferences& prefs, const ControlBindings& bindings, const ControlBindings& defaults) {
  prefs.BeginTransaction();
  for (std::size_t action = 0; action < ControlBindings::kActionCount; ++action) {
    // An action equal to its defaults is stored as empty text, so it follows along when the
    // defaults change.
    prefs.SetString(PreferenceOf(action), bindings[action] == defaults[action] ? "" : BindingText(bindings[action]));
  }
  prefs.CommitTransaction();
}

platform::InputSettings PlayerInputSettings(const platform::InputSettings& defaults) {
  return LoadBindings(platform::Storage::Prefs(), ControlBindings(defaults)).Applied(defaults);
}

}  // namespace velkor
