/*
 * Fetches the section from the current world's project on each call and keeps no copy here.
 */
#include "platform/services/services_settings.h"

#include "platform/scene/settings_section.h"
#include "platform/scene/world.h"

namespace velkor::platform {

const ServicesSettings& CurrentServicesSettings() {
  return World::Current().project().Section<ServicesSettings>("services");
}

}  // namespace velkor::platform
