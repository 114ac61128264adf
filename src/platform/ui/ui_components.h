#pragma once

namespace velkor::platform {

class ComponentRegistry;

// Makes the user-interface components known to the data loader.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace velkor::platform
