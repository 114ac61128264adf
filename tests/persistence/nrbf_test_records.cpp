/*
 * Appends single NRBF records to an NrbfWriter, so that tests can assemble streams by hand.
 * Nothing is checked: the caller keeps the order of records, picks unused object ids and writes
 * the member values right after ClassHead.
 */
#include "persistence/nrbf_test_records.h"

namespace velkor::test {

void ClassHead(NrbfWriter& writer, NrbfRecordType record, std::int32_t id,
               std::string_view className, const std::vector<MemberSpec>& members,
               std::int32_t libraryId) {
  writer.Record(record);
  writer.Int32(id);
  writer.String(className);
  writer.Int32(static_cast<std::int32_t>(members.size()));
  for (const MemberSpec& member : members) {
    writer.String(member.name);
  }
  const bool typed = record == NrbfRecordType::SystemClassWithMembersAndTypes ||
                     record == NrbfRecordType::ClassWithMembersAndTypes;
  if (typed) {
    for (const MemberSpec& member : members) {
      writer.Type(member.type);
    }
    // A second pass, because the format puts all type bytes first and the details after them in
    // member order: a primitive type, a class name, or a class name with its library id. Strings,
    // objects and their like add nothing.
    for (const MemberSpec& member : members) {
      switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: writer.Type(member.primitive); break;
        case NrbfBinaryType::SystemClass: writer.String(member.className); break;
        case NrbfBinaryType::Class:
          writer.String(member.className);
          writer.Int32(libraryId);
          break;
        default: break;
      }
    }
  }
  // The two system class records end without a library id; libraryId then serves just their
  // members of type Class.
  if (record == NrbfRecordType::ClassWithMembers ||
      record == NrbfRecordType::ClassWithMembersAndTypes) {
    writer.Int32(libraryId);
  }
}

void TypedInt32(NrbfWriter& writer, std::int32_t value) {
  writer.Record(NrbfRecordType::MemberPrimitiveTyped);
  writer.Type(NrbfPrimitiveType::Int32);
  writer.Int32(value);
}

void TypedBoolean(NrbfWriter& writer, bool value) {
  writer.Record(NrbfRecordType::MemberPrimitiveTyped);
  writer.Type(NrbfPrimitiveType::Boolean);
  writer.Boolean(value);
}

void StringRecord(NrbfWriter& writer, std::int32_t id, std::string_view text) {
  writer.Record(NrbfRecordType::BinaryObjectString);
  writer.Int32(id);
  writer.String(text);
}

}  // namespace velkor::test
