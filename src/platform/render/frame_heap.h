#pragma once

namespace velkor::platform {

// Keeps memory the process frees on its heap instead of handing it back to the
// system at once. GL drivers, Mesa's software rasteriser above all, allocate and
// free their vertex and bin buffers on every draw; with the C library's default
// thresholds each frame then shrinks and regrows the heap dozens of times and
// faults its pages in afresh, which doubled a frame under llvmpipe. A window
// calls it once when it opens; headless runs keep the defaults.
void RetainFreedMemoryBetweenFrames();

}  // namespace velkor::platform
