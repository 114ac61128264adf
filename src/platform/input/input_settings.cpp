#include "platform/input/input_settings.h"

#include "platform/scene/project_settings.h"
#include "platform/scene/world.h"
#include "platform/scene/settings_section.h"

namespace velkor::platform {

InputSettings CurrentInputSettings() {
  World& world = World::Current();
  InputSettings settings;
  ReadSettingsSection(world.project().inputJson(),
                      (world.settings().contentDir / "project.json").string(), "input", settings);
  return settings;
}

}  // namespace velkor::platform
