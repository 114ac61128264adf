#pragma once

namespace velkor::bench {

// Heap allocations the program has made so far. Linking this counts every global
// operator new, so a benchmark can show that a hot path allocates nothing.
long AllocationCount();

}  // namespace velkor::bench
