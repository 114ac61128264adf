#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/headless_run.h"
#include "persistence/save_command.h"

namespace {

constexpr const char* kVersion = VELKOR_VERSION;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Velkor: a hover-ship racing game"};
  app.set_version_flag("--version", std::string("velkor ") + kVersion);

  velkor::HeadlessOptions headless{.contentDir = VELKOR_CONTENT_DIR};
  bool runHeadless = false;
  std::string dataDir;
  app.add_flag("--headless", runHeadless, "Run without window or sound");
  app.add_option("--frames", headless.frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", headless.seed, "Seed of the random source");
  app.add_option("--content", headless.contentDir, "Folder of the game's data")->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir, "Folder of the saved progress");

  std::string saveAction;
  CLI::App* save = app.add_subcommand("save", "Inspect or reset the saved progress");
  save->add_option("action", saveAction, "show, reset or restore")
      ->required()
      ->check(CLI::IsMember({"show", "reset", "restore"}));
  save->fallthrough();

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

  if (save->parsed()) return velkor::RunSaveCommand(saveAction, dataDir, std::cout, std::cerr);
  if (runHeadless) return velkor::RunHeadless(headless, std::cerr);
  std::cerr << "velkor: this build has no window yet; run it with --headless\n";
  return 2;
}
