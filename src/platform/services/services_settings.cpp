#include "platform/services/services_settings.h"

#include "platform/scene/project_settings.h"
#include "platform/scene/world.h"
#include "platform/scene/settings_section.h"

namespace velkor::platform {

ServicesSettings CurrentServicesSettings() {
  World& world = World::Current();
  ServicesSettings settings;
  ReadSettingsSection(world.project().servicesJson(),
                      (world.settings().contentDir / "project.json").string(), "services",
                      settings);
  return settings;
}

}  // namespace velkor::platform
