#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkor::platform {

// Bytes that end before what they promise, or say what no writer writes.
class ByteReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the little-endian parts of a binary file: unsigned LEB128 varints (signed
// ones zigzagged), fixed-size integers, float and double bits, length-prefixed text.
// Appending to a vector whose capacity suffices allocates nothing.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint8_t value) { out_.push_back(value); }
  void Varint(std::uint64_t value);
  void SignedVarint(std::int64_t value);
  void U32(std::uint32_t value);
  void U64(std::uint64_t value);
  void F32(float value);
  void F64(double value);
  void Text(std::string_view text);
  void Bytes(std::span<const std::uint8_t> bytes);

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads what ByteWriter wrote; every read throws ByteReadError rather than pass the
// end of the bytes.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8();
  std::uint64_t Varint();
  // A varint that must not exceed `max`; `what` names it in the error.
  std::uint64_t Varint(std::uint64_t max, std::string_view what);
  std::int64_t SignedVarint();
  std::uint32_t U32();
  std::uint64_t U64();
  float F32();
  double F64();
  // Text of at most `maxLength` bytes.
  std::string Text(std::size_t maxLength, std::string_view what);
  std::span<const std::uint8_t> Bytes(std::size_t count);

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }

 private:
  void Need(std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// 64-bit FNV-1a, for checksums and digests of content (not a defence against an
// adversary, a detector of change and damage).
class Fnv1a64 {
 public:
  void Add(std::span<const std::uint8_t> bytes);
  void Add(std::string_view text);
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace velkor::platform
