#pragma once

namespace velkor::platform {
class ComponentRegistry;
}

namespace velkor {

// Makes every game component class known to the data loader.
void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace velkor
