/*
 * Encodes numbers, texts and small records into bytes that are only ever appended, so the order of
 * calls is the order of the output and a caller has to write fields exactly as the format lays
 * them out.
 */
#include "persistence/nrbf_writer.h"

namespace velkor {

void NrbfWriter::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    Byte(static_cast<std::uint8_t>(bits >> shift));
  }
}

void NrbfWriter::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    // A text of 300 bytes gets the prefix AC 02: the cast keeps the low seven bits with the high
    // bit set, and 300 >> 7 leaves 2 for the last byte.
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfWriter::Header(std::int32_t rootId) {
  Record(NrbfRecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);
  Int32(1);
  Int32(0);
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
  Record(NrbfRecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void NrbfWriter::Reference(std::int32_t objectId) {
  Record(NrbfRecordType::MemberReference);
  Int32(objectId);
}

// A count of zero or less writes nothing, so a full array needs no special case.
void NrbfWriter::Nulls(std::int32_t count) {
  if (count == 1) {
    Record(NrbfRecordType::ObjectNull);
  } else if (count > 1 && count < 256) {
    Record(NrbfRecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    Record(NrbfRecordType::ObjectNullMultiple);
    Int32(count);
  }
}

}  // namespace velkor
