/*
 * Turns values of the game's enums into text by handing each one to platform::EnumName; with the
 * bodies kept here, callers need only the declarations in the header.
 */
#include "core/definitions.h"

namespace velkor {

using platform::EnumName;

std::string_view ToString(State value) { return EnumName(value); }
std::string_view ToString(InputScheme value) { return EnumName(value); }
std::string_view ToString(ControlType value) { return EnumName(value); }
std::string_view ToString(ShipId value) { return EnumName(value); }
std::string_view ToString(MapName value) { return EnumName(value); }
std::string_view ToString(typeItem value) { return EnumName(value); }
std::string_view ToString(typeObstacke value) { return EnumName(value); }
std::string_view ToString(LayerDefine value) { return EnumName(value); }

}  // namespace velkor
