#include "platform/render/frame_heap.h"

// Any header of the C library defines __GLIBC__ on glibc; without one the test below
// would always fail and the thresholds would never be set.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkor::platform {

void RetainFreedMemoryBetweenFrames() {
#if defined(__GLIBC__)
  // Up to 64 MB free at the top of the heap stays mapped, and blocks under 32 MB
  // come from the heap rather than from a mapping of their own.
  constexpr int kTrimThreshold = 64 << 20;
  constexpr int kMmapThreshold = 32 << 20;
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

}  // namespace velkor::platform
