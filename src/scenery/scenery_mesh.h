#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/enum_names.h"
#include "platform/core/mesh_data.h"

namespace velkor {

class SceneryRandom;

// The far scenery a level's theme shows around its road.
enum class SceneryKind { Islands, Asteroids, Planets, CloudBanks };

// One piece of scenery of the kind, its shape and colours (vertex colours) drawn from
// the generator, about one unit in size so a piece is scaled to its size. Islands and
// cloud banks stand on y 0 (the sea, the cloud layer) over a footprint of radius
// about 1; asteroids and planets are centred on the origin with radius about 1.
// Islands and asteroids are faceted (one normal a triangle), planets and clouds smooth.
platform::MeshData BuildSceneryMesh(SceneryKind kind, SceneryRandom& random);

}  // namespace velkor

namespace velkor::platform {

template <>
struct EnumMembers<SceneryKind> {
  static constexpr std::array<std::pair<SceneryKind, std::string_view>, 4> values{{
      {SceneryKind::Islands, "Islands"},
      {SceneryKind::Asteroids, "Asteroids"},
      {SceneryKind::Planets, "Planets"},
      {SceneryKind::CloudBanks, "CloudBanks"},
  }};
};

}  // namespace velkor::platform
