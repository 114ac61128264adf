#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/nrbf_writer.h"

namespace velkor::test {

// A member of a class record as a test encoding declares it.
struct MemberSpec {
  std::string name;
  NrbfBinaryType type = NrbfBinaryType::Primitive;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
  std::string className = {};  // for Class and SystemClass members
};

// The head of a class record of any of the four class record types: object id, class
// name, member names, member types when the record type carries them, library id
// when it carries one. The member values follow.
void ClassHead(NrbfWriter& writer, NrbfRecordType record, std::int32_t id,
               std::string_view className, const std::vector<MemberSpec>& members,
               std::int32_t libraryId);

// MemberPrimitiveTyped records.
void TypedInt32(NrbfWriter& writer, std::int32_t value);
void TypedBoolean(NrbfWriter& writer, bool value);

void StringRecord(NrbfWriter& writer, std::int32_t id, std::string_view text);

}  // namespace velkor::test
