/*
 * Fetches the input settings through the current world's project, so the result depends on which
 * world is current at the call.
 */
#include "platform/input/input_settings.h"

#include "platform/scene/settings_section.h"
#include "platform/scene/world.h"

namespace velkor::platform {

const InputSettings& CurrentInputSettings() {
  return World::Current().project().Section<InputSettings>("input");
}

}  // namespace velkor::platform
