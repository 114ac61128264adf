#include "app/game_components.h"

#include "core/game_define.h"
#include "maps/pool_manager.h"
#include "platform/scene/component_registry.h"

namespace velkor {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameDefine>();
  registry.Register<PoolManager>();
}

}  // namespace velkor
