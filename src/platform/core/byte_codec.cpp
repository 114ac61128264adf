/*
 * Packs numbers and text into bytes, reads them back, and hashes byte sequences. The bytes carry
 * no type marks, so a reader must make the calls matching the writer's, in the same order. Floats
 * travel as the bits of U32 or U64, text as a varint length and its bytes. Reads all come down to
 * Need, which throws before the offset can pass the end.
 */
#include "platform/core/byte_codec.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace velkor::platform {

void ByteWriter::Varint(std::uint64_t value) {
  while (value >= 0x80) {
    // The low seven bits, with the top bit saying that more follow: 300 becomes 0xAC 0x02.
    out_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::SignedVarint(std::int64_t value) {
  // The right shift gives all ones for a negative value, so 0, −1, 1, −2 become 0, 1, 2, 3 and
  // small negatives stay short.
  Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

void ByteWriter::U32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::U64(std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::Text(std::string_view text) {
  Varint(text.size());
  out_.insert(out_.end(), text.begin(), text.end());
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

void ByteReader::Need(std::size_t count) const {
  // Compared with what remains rather than added to the offset, so a huge count cannot overflow.
  if (count > remaining()) {
    throw ByteReadError(fmt::format("cut short at byte {} ({} more expected)", offset_, count - remaining()));
  }
}

std::uint8_t ByteReader::U8() {
  Need(1);
  return bytes_[offset_++];
}

std::uint64_t ByteReader::Varint() {
  std::uint64_t value = 0;
  // Shifts run from 0 to 63, ten bytes; if the tenth still announces another, the number is
  // refused.
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = U8();
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw ByteReadError(fmt::format("a number longer than ten bytes at byte {}", offset_));
}

std::uint64_t ByteReader::Varint(std::uint64_t max, std::string_view what) {
  // Kept so that the error points at the number's first byte, not past it.
  const std::size_t at = offset_;
  const std::uint64_t value = Varint();
  if (value > max) throw ByteReadError(fmt::format("{} {} at byte {} (at most {})", what, value, at, max));
  return value;
}

std::int64_t ByteReader::SignedVarint() {
  const std::uint64_t zigzag = Varint();
  // Undoes the zigzag: 3 gives 1 ^ −1 = −2.
  return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
}

std::uint32_t ByteReader::U32() {
  // Asked for all four at once, so a failed read leaves the offset where it was.
  Need(4);
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[offset_++]) << (8 * i);
  return value;
}

std::uint64_t ByteReader::U64() {
  Need(8);
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(bytes_[offset_++]) << (8 * i);
  return value;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

double ByteReader::F64() { return std::bit_cast<double>(U64()); }

std::string ByteReader::Text(std::size_t maxLength, std::string_view what) {
  // The limit and then Bytes check the length before a string of that size is made.
  const std::size_t length = Varint(maxLength, what);
  const std::span<const std::uint8_t> text = Bytes(length);
  return {text.begin(), text.end()};
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count) {
  Need(count);
  // A view, not a copy: it is valid only as long as the bytes given to the reader.
  const std::span<const std::uint8_t> part = bytes_.subspan(offset_, count);
  offset_ += count;
  return part;
}

// Splitting the same bytes over several calls gives the same hash, so a caller who needs
// boundaries must add them.
void Fnv1a64::Add(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ull;
  }
}

void Fnv1a64::Add(std::string_view text) {
  Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace velkor::platform
