#pragma once

#include <functional>
#include <iosfwd>

namespace velkor {

// Runs a front end and turns what stops it into one line on `err` and the exit code:
// a bad data file, no display, an unusable driver or sound output or a sound file
// that cannot be written give 2, an unusable data folder 1.
int RunReportingErrors(std::ostream& err, const std::function<int()>& run);

}  // namespace velkor
