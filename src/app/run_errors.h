#pragma once

#include <functional>
#include <iosfwd>

namespace velkor {

// Runs a front end and turns what stops it into one line on `err` and exit code 2: a
// bad data file, no display, an unusable driver or sound output, a sound file that
// cannot be written, or a data folder, save or preferences store that cannot be used
// (no access, an I/O error, in use by another game).
int RunReportingErrors(std::ostream& err, const std::function<int()>& run);

}  // namespace velkor
