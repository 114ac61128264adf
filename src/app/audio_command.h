#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <ostream>
#include <string>

namespace velkor {

// `velkor audio list` and `velkor audio render NAME FILE.wav`: the sound designer's
// tools over the recipes of the content folder's audio/.
struct AudioCommand {
  CLI::App* list = nullptr;
  CLI::App* render = nullptr;
  std::string name;
  std::string file;
};

// Adds the "audio" subcommand to the program's command line; returns it.
CLI::App* AddAudioCommand(CLI::App& app, AudioCommand& command);

// Exit code 0, or 2 with one line on `err` for a bad recipe, an unknown clip or a
// file that cannot be written.
int RunAudioCommand(const AudioCommand& command, const std::filesystem::path& contentDir,
                    std::ostream& out, std::ostream& err);

}  // namespace velkor
