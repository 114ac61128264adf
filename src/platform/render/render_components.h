#pragma once

namespace velkor::platform {

class ComponentRegistry;

// Registers the cameras, renderers, sky box, particles, trails, virtual cameras and
// the director. They keep their state in headless runs too; only the window draws.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace velkor::platform
