#pragma once

namespace velkor::bench {

// The label of a benchmark whose counters are its figures: the reporter prints its
// counter lines and leaves out the time line.
inline constexpr const char* kCountersOnly = "counters only";

}  // namespace velkor::bench
