/*
 * Turns a kind, hull id or level into an entry of the matching vector through one shared bounds
 * check. Template look-ups pass through a second helper that swaps a miss for a shared empty
 * reference, while the sky look-up hands the null pointer straight to its caller.
 */
#include "maps/prefab_cache.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace velkor {
namespace {

template <class T>
const T* At(const std::vector<T>& list, int index, std::string_view what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  platform::Log::Error(fmt::format("[PrefabCache] no {} at index {}", what, index));
  return nullptr;
}

const platform::TemplateRef& Template(const std::vector<platform::TemplateRef>& list, int index,
                                      std::string_view what) {
  // Static, so the reference handed back on a miss stays valid after the call returns.
  static const platform::TemplateRef none;
  const platform::TemplateRef* found = At(list, index, what);
  return found != nullptr ? *found : none;
}

}  // namespace

const platform::TemplateRef& PrefabCache::GetItemPrefab(typeItem type) const {
  return Template(items, static_cast<int>(type), "item template");
}

const platform::TemplateRef& PrefabCache::GetObsPrefab(typeObstacke type) const {
  return Template(obstacles, static_cast<int>(type), "obstacle template");
}

const platform::TemplateRef& PrefabCache::GetSkin(int id) const {
  return Template(skinShip, id, "hull template");
}

const platform::SkyMaterial* PrefabCache::GetMatSkyBox(int level) const {
  return At(matSkyBox, level, "sky material");
}

}  // namespace velkor
