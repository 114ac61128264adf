#pragma once

namespace velkor::platform {

// Whether the current GL context is one of Mesa's software rasterisers (llvmpipe,
// softpipe), which shade on the CPU and so pay for work that graphics hardware does
// for nothing. Needs a current GL context.
bool IsSoftwareRasteriser();

}  // namespace velkor::platform
