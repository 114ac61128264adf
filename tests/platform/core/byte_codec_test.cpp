#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/byte_codec.h"

namespace velkor::platform {
namespace {

// Each kind of value reads back as written, in the bytes a reader of the format expects.
TEST(ByteCodecTest, ValuesReadBackAsWritten) {
  std::vector<std::uint8_t> bytes;
  ByteWriter out(bytes);
  out.Varint(300);
  out.SignedVarint(-3);
  out.U32(0x01020304u);
  out.F32(-0.5f);
  out.F64(1e-300);
  out.Text("Level2");
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7),
            (std::vector<std::uint8_t>{0xAC, 0x02, 0x05, 0x04, 0x03, 0x02, 0x01}));
  ByteReader in(bytes);
  EXPECT_EQ(in.Varint(), 300u);
  EXPECT_EQ(in.SignedVarint(), -3);
  EXPECT_EQ(in.U32(), 0x01020304u);
  EXPECT_EQ(in.F32(), -0.5f);
  EXPECT_EQ(in.F64(), 1e-300);
  EXPECT_EQ(in.Text(16, "a name of"), "Level2");
  EXPECT_EQ(in.remaining(), 0u);
}

// Reads past the end, an endless number and a value above its bound throw.
TEST(ByteCodecTest, BadBytesThrow) {
  const std::vector<std::uint8_t> endless(11, 0xFF);
  const std::vector<std::uint8_t> three{0x03};
  const std::vector<std::uint8_t> text{0x05, 'a', 'b'};
  EXPECT_THROW(ByteReader(endless).Varint(), ByteReadError);
  EXPECT_THROW(ByteReader(three).U32(), ByteReadError);
  EXPECT_THROW(ByteReader(three).Varint(2, "a count of"), ByteReadError);
  EXPECT_THROW(ByteReader(text).Text(16, "a name of"), ByteReadError);
  EXPECT_THROW(ByteReader(text).Text(4, "a name of"), ByteReadError);
}

}  // namespace
}  // namespace velkor::platform
