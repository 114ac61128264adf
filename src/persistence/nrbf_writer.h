#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/nrbf_types.h"

namespace velkor {

// Appends MS-NRBF fields and small records to a byte buffer. Records with members are
// composed by the caller from these fields.
class NrbfWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Type(NrbfBinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Type(NrbfPrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Boolean(bool value) { Byte(value ? 1 : 0); }
  void Int32(std::int32_t value);
  // Length-prefixed (7 bits per byte, low first) UTF-8 text.
  void String(std::string_view text);

  void Header(std::int32_t rootId);
  void Library(std::int32_t libraryId, std::string_view name);
  void Reference(std::int32_t objectId);
  // Empty array slots: ObjectNull for one, ObjectNullMultiple256 up to 255, else
  // ObjectNullMultiple.
  void Nulls(std::int32_t count);
  void MessageEnd() { Record(NrbfRecordType::MessageEnd); }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace velkor
