#pragma once

#include <iosfwd>

#include "app/run_options.h"

namespace velkor {

// Runs the first scene of the project for options.frames frames of 1/60 s, without
// window or sound. Returns the exit code; an error is one line on `err`.
int RunHeadless(const RunOptions& options, std::ostream& err);

}  // namespace velkor
