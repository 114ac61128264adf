/*
 * Walks a CLI11 command tree and writes it to a stream as groff man source. WriteManualPage sets
 * the order: header, name, synopsis, a fixed description, the options, the commands, and a fixed
 * closing block. Text taken from the command line goes through Roff, and names go through Name,
 * while the fixed blocks are groff source already and are written as they stand. Since the tree is
 * read at the time of writing, every option and subcommand has to be added before the page is
 * written.
 */
#include "app/manual_page.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace velkor {
namespace {

// Text as groff prints it: a backslash escaped, a line never starting with a control
// character.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      // In groff \e prints the escape character itself, whereas a bare backslash would start an
      // escape sequence.
      out += "\\e";
    } else {
      out += c;
    }
  }
  // \& has no width but takes the first column, so ".5 s" becomes "\&.5 s" and is printed instead
  // of being read as a request.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// An option's or command's name: hyphens as groff's minus signs, so the name can be
// searched for and copied.
std::string Name(std::string_view text) {
  std::string out;
  // Roff has to run first: done afterwards, it would escape the backslashes of the minus signs
  // added here. "--seed" comes out as "\-\-seed".
  for (const char c : Roff(text)) {
    if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// Options as the help shows them, the help's own hidden ones (an empty group) left out.
std::vector<const CLI::Option*> ShownOptions(const CLI::App& app, bool positional) {
  return app.get_options([positional](const CLI::Option* option) {
    return !option->get_group().empty() && option->get_positional() == positional;
  });
}

// Writes one .TP entry. groff takes the line after .TP as the tag, so the names and the value type
// stay on a single line, and the newline before the description ends the tag.
void WriteOption(const CLI::Option& option, bool positional, std::ostream& out) {
  out << ".TP\n";
  if (positional) {
    out << "\\fI" << Name(option.get_name(true, false)) << "\\fR";
  } else {
    // Every name of the option ("-h, --help"), each in bold.
    const std::string allNames = option.get_name(false, true);
    // The view points into allNames, which must therefore outlive the loop. For "-h,--help" the
    // loop writes "-h" and a comma, then leaves "--help" for the line after it.
    std::string_view names = allNames;
    for (std::size_t comma = names.find(','); comma != std::string_view::npos; comma = names.find(',')) {
      out << "\\fB" << Name(names.substr(0, comma)) << "\\fR, ";
      names.remove_prefix(comma + 1);
    }
    out << "\\fB" << Name(names) << "\\fR";
  }
  // A type size of 0 marks a flag, which takes no value and so shows none.
  if (!positional && option.get_type_size() != 0 && !option.get_type_name().empty()) {
    out << " \\fI" << Roff(option.get_type_name()) << "\\fR";
  }
  out << '\n' << Roff(option.get_description());
  if (positional && !option.get_type_name().empty()) out << " (" << Roff(option.get_type_name()) << ")";
  // For --play this gives ". Needs --level" and then the closing period. The period is added here
  // for every entry, so descriptions are written without one.
  if (!option.get_needs().empty()) {
    out << ". Needs";
    for (const CLI::Option* needed : option.get_needs()) out << " \\fB" << Name(needed->get_name()) << "\\fR";
  }
  out << ".\n";
}

// A command as its synopsis gives it: "velkor", its parents' names and its own in
// bold, then its positionals in italics.
std::string Usage(const CLI::App& command) {
  // Parents are put in front while climbing, and the loop stops below the root because "velkor" is
  // written literally. A command b under a would read "velkor a b".
  std::string names = command.get_name();
  for (const CLI::App* parent = command.get_parent(); parent != nullptr && parent->get_parent() != nullptr;
       parent = parent->get_parent()) {
    names = parent->get_name() + " " + names;
  }
  std::string usage = "\\fBvelkor " + Name(names) + "\\fR";
  for (const CLI::Option* positional : ShownOptions(command, true)) {
    usage += " \\fI" + Name(positional->get_name(true, false)) + "\\fR";
  }
  return usage;
}

// The filter that accepts everything is needed: without a filter CLI11 returns only the
// subcommands parsed from the command line, which need not include any.
std::vector<const CLI::App*> Commands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App*) { return true; });
}

// Each command with its positionals and options (its help flag left out), then the
// commands under it.
void WriteCommands(const CLI::App& app, std::ostream& out) {
  for (const CLI::App* command : Commands(app)) {
    out << ".SS \"" << Usage(*command) << "\"\n" << Roff(command->get_description()) << ".\n";
    for (const CLI::Option* positional : ShownOptions(*command, true)) WriteOption(*positional, true, out);
    for (const CLI::Option* option : ShownOptions(*command, false)) {
      // CLI11 hands its help flag down to every subcommand, so it would be repeated under each
      // one.
      if (option != command->get_help_ptr()) WriteOption(*option, false, out);
    }
    WriteCommands(*command, out);
  }
}

void WriteSynopsis(const CLI::App& app, std::ostream& out) {
  out << ".SH SYNOPSIS\n.B velkor\n[\\fIOPTION\\fR]...\n";
  // A lambda cannot name itself, so it is passed to itself as `self`. The explicit void return
  // type is needed because the recursive call comes before a return type could be deduced.
  const auto commandLines = [&out](const CLI::App& parent, const auto& self) -> void {
    for (const CLI::App* command : Commands(parent)) {
      // Only commands without subcommands get a line; a parent appears as part of its children's
      // names.
      if (Commands(*command).empty()) {
        out << ".br\n" << Usage(*command) << " [\\fIOPTION\\fR]...\n";
      }
      self(*command, self);
    }
  };
  commandLines(app, commandLines);
}

// Raw groff source that does not pass through Roff: a line of prose added here must not begin with
// a period or an apostrophe, and a literal backslash must be escaped by hand.
constexpr std::string_view kDescription = R"(.SH DESCRIPTION
Fly a hover ship above a road floating in the sky: drift through bends,
barrel-roll over gaps, collect coins and race to the finish of three themed
levels (ocean, space and clouds).
.PP
Without a command the game opens its window on the level list: pick a level, then
Play on the main page.
The keys and gamepad buttons of every action can be changed on the Controls page of
the settings; the window opens as it was last left.
With
.B \-\-headless
the same game runs without window or sound, for as many frames as asked, a scripted
input timeline or the robot driver, and a level run prints one line of JSON that
sums it up.
)";

// Kept by hand, unlike the options: a change of the save files, the data folder or the exit codes
// has to be repeated here.
constexpr std::string_view kAfterCommands = R"(.SH FILES
.TP
.I ~/.local/share/velkor/
The saved progress: \fIsave.dat\fR (levels and game state) and
\fIprefs.sqlite3\fR (coins, hulls, volumes, key bindings, the window), and the
screenshots F12 takes.
.TP
.I PREFIX/share/games/velkor/
The game's data (scenes, tracks, sounds), found from the program's own folder;
\fB\-\-content\fR reads another.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
The saved progress lives in \fI$XDG_DATA_HOME/velkor\fR when it is set.
.SH EXIT STATUS
0 when the game or command ended normally, 1 when the data folder cannot be used,
2 for bad input: an unknown or malformed option, a level that is locked or does not
exist, a bad data file, no display. Every error is one line on the standard error.
)";

}  // namespace

void WriteManualPage(const CLI::App& app, std::string_view version, std::ostream& out) {
  // Left-aligned and unhyphenated, so option names stay whole.
  out << fmt::format(".TH VELKOR 6 \"\" \"velkor {}\" \"Games\"\n.nh\n.ad l\n", Roff(version));
  // The NAME line supplies "velkor" itself, so everything up to the first ": " is cut: "Velkor: a
  // hover-ship racing game" leaves "a hover-ship racing game". A description without a colon is
  // used whole.
  std::string summary = app.get_description();
  if (const std::size_t colon = summary.find(": "); colon != std::string::npos) summary.erase(0, colon + 2);
  out << ".SH NAME\nvelkor \\- " << Roff(summary) << '\n';
  WriteSynopsis(app, out);
  out << kDescription;
  out << ".SH OPTIONS\n";
  for (const CLI::Option* option : ShownOptions(app, false)) WriteOption(*option, false, out);
  out << ".SH COMMANDS\n";
  WriteCommands(app, out);
  out << kAfterCommands;
}

// `file` is bound by reference and must live until the command line is parsed. It stays empty when
// the option is absent, which is how main knows that no page was asked for.
void AddManualPageOption(CLI::App& app, std::filesystem::path& file) {
  app.add_option("--manual-page", file, "Write the manual page velkor(6) into FILE")->group("");
}

int WriteManualPageFile(const CLI::App& app, std::string_view version, const std::filesystem::path& file,
                        std::ostream& err) {
  std::ofstream out(file);
  WriteManualPage(app, version, out);
  // Closing flushes the buffer, and a full disk may show only then. A failed open also leaves the
  // stream failed through all the writes, so the one test after closing covers opening, writing
  // and closing.
  out.close();
  if (out) return 0;
  err << "velkor: cannot write the manual page " << file.string() << '\n';
  return 1;
}

}  // namespace velkor
