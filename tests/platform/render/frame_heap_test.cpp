#include "platform/render/frame_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace velkor::testing {
namespace {

TEST(FrameHeapTest, ALargeBlockComesFromTheHeapAndStaysOnItOnceFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitiser's allocator keeps a heap of its own";
#else
  platform::RetainFreedMemoryBetweenFrames();
  // Above the C library's default thresholds for mapping a block of its own and for
  // handing the top of the heap back, under those kept while a window is open.
  constexpr std::size_t kBlock = 8 << 20;
  char* const block = static_cast<char*>(std::malloc(kBlock));
  ASSERT_NE(block, nullptr);
  EXPECT_LE(block + kBlock, static_cast<char*>(sbrk(0))) << "the block was mapped apart from the heap";
  std::free(block);
  EXPECT_GE(static_cast<char*>(sbrk(0)), block + kBlock) << "the heap shrank when the block was freed";
#endif
}

}  // namespace
}  // namespace velkor::testing
