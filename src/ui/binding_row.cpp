/*
 * Checks that a row's action equals a name in ControlActions::All; a mismatch fails with the
 * accepted names, which are gathered while searching.
 */
#include "ui/binding_row.h"

#include <fmt/format.h>

#include "core/game_names.h"
#include "platform/scene/field_reader.h"

namespace velkor {

void BindingRow::Validate(const platform::FieldCheck& check) const {
  std::string names;
  for (const ControlAction& known : ControlActions::All) {
    if (known.name == action) return;
    names += fmt::format("{}{}", names.empty() ? "" : ", ", known.name);
  }
  check.Fail("action", fmt::format("expected an action the game binds ({}), not \"{}\"", names, action));
}

}  // namespace velkor
