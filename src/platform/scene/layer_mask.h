#pragma once

#include <initializer_list>
#include <string_view>

namespace velkor::platform {

// A set of layers as a bit mask, for ray casts and contact filters. Authored as an
// array of layer names (or numbers): "whatIsGround": ["Road"].
struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  bool empty() const { return value == 0; }

  // The mask of the named layers of the running project; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // Layer number of a name in the running project, −1 when no layer has it.
  static int NameToLayer(std::string_view layerName);

  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace velkor::platform
