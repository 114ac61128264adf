#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/audio_command.h"
#include "app/headless_run.h"
#include "app/window_run.h"
#include "persistence/save_command.h"

namespace {

constexpr const char* kVersion = VELKOR_VERSION;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Velkor: a hover-ship racing game"};
  app.set_version_flag("--version", std::string("velkor ") + kVersion);

  velkor::RunOptions run;
  run.contentDir = VELKOR_CONTENT_DIR;
  bool runHeadless = false;
  app.add_flag("--headless", runHeadless, "Run without window or sound");
  app.add_option("--frames", run.frames, "Stop after this many frames of 1/60 s")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", run.seed, "Seed of the random source");
  app.add_option("--content", run.contentDir, "Folder of the game's data")->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", run.dataDir, "Folder of the saved progress");
  app.add_option("--input", run.inputFile, "Scripted input timeline (JSON) of a headless run");

  std::string saveAction;
  CLI::App* save = app.add_subcommand("save", "Inspect or reset the saved progress");
  save->add_option("action", saveAction, "show, reset or restore")
      ->required()
      ->check(CLI::IsMember({"show", "reset", "restore"}));
  save->fallthrough();

  velkor::WindowOptions window;
  velkor::AddWindowOptions(app, window);

  velkor::AudioCommand audioCommand;
  CLI::App* audio = velkor::AddAudioCommand(app, audioCommand);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "velkor: " << error.what() << " (see velkor --help)\n";
    return 2;
  }

  if (save->parsed()) return velkor::RunSaveCommand(saveAction, run.dataDir, std::cout, std::cerr);
  if (audio->parsed()) return velkor::RunAudioCommand(audioCommand, run.contentDir, std::cout, std::cerr);
  if (runHeadless) return velkor::RunHeadless(run, std::cerr);
  return velkor::RunWindow(window, run, std::cerr);
}
