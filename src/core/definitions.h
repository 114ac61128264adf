/*
 * Defines the enums and tags that the rest of the game shares, and gives each enum a table pairing
 * its values with their names. The tables specialize platform::EnumMembers, so they stand in
 * velkor::platform, after the enums they list. A member added to an enum needs a pair in its table
 * as well, since nothing here ties the two lists together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"

// The game's shared vocabulary. Member names are spelled as they are shown and
// stored (preference keys, labels, log lines), including the unusual ones.
namespace velkor {

enum class State : std::int32_t { MainMenu = 0, InGame = 1 };

// Kept apart from ControlType: the controller holds one of each, and the countdown picks its hint
// by ControlType alone.
enum class InputScheme : std::int32_t {
  PC = 0,
  MobileTilt = 1,
  MobileJoyStick = 2,
  MobileDpad = 3,
  PS4 = 4,
};

enum class ControlType : std::int32_t { ByButton = 0, ByAcceloromet = 1 };

enum class ShipId : std::int32_t { normalShip = 0, skin1 = 1, skin2 = 2 };

enum class MapName : std::int32_t { Ocean = 0, Space = 1, Cloud = 2 };

enum class typeItem : std::int32_t { Coins = 0, SpeedUp = 1 };

enum class typeObstacke : std::int32_t { Cube = 0, changDirControl = 1 };

// Physics layer numbers of the objects the ship and the items react to.
enum class LayerDefine : std::int32_t {
  Player = 9,
  Target = 15,
  Obstacle = 16,
  Item = 17,
  Coin = 18,
  Obs_ChangeDirectionControl = 19,
};

// Tags the game looks objects up by.
namespace Tags {
inline constexpr std::string_view Player = "Player";
// This tag is also the start of TrackCheckpoint, so a lookup has to compare whole tags, not
// prefixes.
inline constexpr std::string_view Track = "Track";
inline constexpr std::string_view TrackCheckpoint = "TrackCheckpoint";
}  // namespace Tags

std::string_view ToString(State value);
std::string_view ToString(InputScheme value);
std::string_view ToString(ControlType value);
std::string_view ToString(ShipId value);
std::string_view ToString(MapName value);
std::string_view ToString(typeItem value);
std::string_view ToString(typeObstacke value);
std::string_view ToString(LayerDefine value);

}  // namespace velkor

namespace velkor::platform {

template <>
struct EnumMembers<State> {
  // The array size is written by hand. A pair too many fails to compile, but a pair too few
  // compiles and leaves a last entry with value 0 and an empty name.
  static constexpr std::array<std::pair<State, std::string_view>, 2> values{
      {{State::MainMenu, "MainMenu"}, {State::InGame, "InGame"}}};
};

template <>
struct EnumMembers<InputScheme> {
  static constexpr std::array<std::pair<InputScheme, std::string_view>, 5> values{
      {{InputScheme::PC, "PC"},
       {InputScheme::MobileTilt, "MobileTilt"},
       {InputScheme::MobileJoyStick, "MobileJoyStick"},
       {InputScheme::MobileDpad, "MobileDpad"},
       {InputScheme::PS4, "PS4"}}};
};

template <>
struct EnumMembers<ControlType> {
  static constexpr std::array<std::pair<ControlType, std::string_view>, 2> values{
      {{ControlType::ByButton, "ByButton"}, {ControlType::ByAcceloromet, "ByAcceloromet"}}};
};

template <>
struct EnumMembers<ShipId> {
  static constexpr std::array<std::pair<ShipId, std::string_view>, 3> values{
      {{ShipId::normalShip, "normalShip"}, {ShipId::skin1, "skin1"}, {ShipId::skin2, "skin2"}}};
};

template <>
struct EnumMembers<MapName> {
  static constexpr std::array<std::pair<MapName, std::string_view>, 3> values{
      {{MapName::Ocean, "Ocean"}, {MapName::Space, "Space"}, {MapName::Cloud, "Cloud"}}};
};

template <>
struct EnumMembers<typeItem> {
  // The kinds are also the indexes of the item templates.
  static constexpr std::string_view expected = "one of Coins, SpeedUp (or template index 0 … 1)";
  // A third kind would need its pair here, the size raised to 3, and both the name list and the
  // upper index in `expected` extended, to 0 … 2.
  static constexpr std::array<std::pair<typeItem, std::string_view>, 2> values{
      {{typeItem::Coins, "Coins"}, {typeItem::SpeedUp, "SpeedUp"}}};
};

template <>
struct EnumMembers<typeObstacke> {
  // The kinds are also the indexes of the obstacle templates.
  static constexpr std::string_view expected = "one of Cube, changDirControl (or template index 0 … 1)";
  static constexpr std::array<std::pair<typeObstacke, std::string_view>, 2> values{
      {{typeObstacke::Cube, "Cube"}, {typeObstacke::changDirControl, "changDirControl"}}};
};

template <>
struct EnumMembers<LayerDefine> {
  // The values have gaps, so a pair's place is not its value: Player is entry 0 but layer 9, and
  // Target is entry 1 but layer 15.
  static constexpr std::array<std::pair<LayerDefine, std::string_view>, 6> values{
      {{LayerDefine::Player, "Player"},
       {LayerDefine::Target, "Target"},
       {LayerDefine::Obstacle, "Obstacle"},
       {LayerDefine::Item, "Item"},
       {LayerDefine::Coin, "Coin"},
       {LayerDefine::Obs_ChangeDirectionControl, "Obs_ChangeDirectionControl"}}};
};

}  // namespace velkor::platform
