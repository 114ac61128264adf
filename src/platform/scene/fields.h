#pragma once

#include <utility>

namespace velkor::platform {

class FieldReader;

// A class declares its authored fields once, in `template <class V> void Fields(V& v)`,
// with one line a field: v("speed", speed). Every visitor (the reader, the wiring
// check, ...) walks the same declaration.
template <class T>
concept HasFields = requires(T& value) { value.Fields(std::declval<FieldReader&>()); };

// The third, optional argument of a field:
//   v("btnClose", btnClose, platform::Required);
// A required reference is one the object cannot work without: the wiring check
// (wiring_check.h) lists it when it is left empty. In a plain data file (a recipe, a
// timeline) a required field's key must be given: "/length: missing".
enum class FieldRule { Optional, Required };

inline constexpr FieldRule Required = FieldRule::Required;

}  // namespace velkor::platform
