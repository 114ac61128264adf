#pragma once

#include <string_view>

namespace velkor::platform {

// A component class's name without its namespace, from its `TypeName`
// ("velkor::PoolManager" → "PoolManager").
template <class T>
constexpr std::string_view ShortTypeName() {
  const std::string_view full = T::TypeName;
  const std::size_t colons = full.rfind("::");
  return colons == std::string_view::npos ? full : full.substr(colons + 2);
}

}  // namespace velkor::platform
