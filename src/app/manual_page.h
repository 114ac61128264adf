#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace CLI {
class App;
}

namespace velkor {

// The manual page velkor(6) in groff's man format, written from the program's own
// command line: every command and option with the text `--help` gives it, so the page
// and the help cannot drift, between the page's own sections (what the game is, its
// files, environment and exit codes).
void WriteManualPage(const CLI::App& app, std::string_view version, std::ostream& out);

// Adds the option --manual-page FILE, hidden from the help: the build writes the page
// with it.
void AddManualPageOption(CLI::App& app, std::filesystem::path& file);

// Writes the page into `file`: 0, or 1 with one line on `err`.
int WriteManualPageFile(const CLI::App& app, std::string_view version, const std::filesystem::path& file,
                        std::ostream& err);

}  // namespace velkor
