#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace velkor::platform {

// Names of an enumeration's members, for enumerations whose names are shown or
// stored as text. Specialise with
//   template <> struct EnumMembers<Colour> {
//     static constexpr std::array<std::pair<Colour, std::string_view>, 2> values{{...}};
//   };
// It may add `static constexpr std::string_view expected = "a colour name";`, what a
// data file's error line says a bad value should have been.
template <class E>
struct EnumMembers;

template <class E>
concept NamedEnum = requires { EnumMembers<E>::values; };

// The member's name; empty for a value that names no member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [member, name] : EnumMembers<E>::values) {
    if (member == value) return name;
  }
  return {};
}

template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [member, memberName] : EnumMembers<E>::values) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

}  // namespace velkor::platform
