/*
 * Binds the command line to a few option structs that live in main, parses it once, then hands
 * control to a single runner whose return value becomes the exit code. RunOptions is shared by
 * most runners, while the headless, window, audio and replay options each have their own struct.
 * After parsing, the order matters: the manual page goes first, then the content folder and log
 * level are settled, then the subcommands are tried, and only then the headless and window runs.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>
#include <string>

#include "app/audio_command.h"
#include "app/content_folder.h"
#include "app/headless_run.h"
#include "app/manual_page.h"
#include "app/replay_command.h"
#include "app/window_run.h"
#include "persistence/save_command.h"
#include "platform/core/log.h"

namespace {

constexpr const char* kVersion = VELKOR_VERSION;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Velkor: a hover-ship racing game"};
  app.set_version_flag("--version", std::string("velkor ") + kVersion);

  velkor::RunOptions run;
  bool runHeadless = false;
  bool verbose = false;
  // The option pointers are kept because later options declare what they need through them, and
  // because their count tells a given option from a default value.
  CLI::Option* headless = app.add_flag("--headless", runHeadless, "Run without window or sound");
  CLI::Option* frames = app.add_option("--frames", run.frames, "Stop after this many frames of 1/60 s")
                            ->check(CLI::Range(0, velkor::kMaxRunFrames));
  app.add_option("--seed", run.seed, "Seed of the random source");
  app.add_option("--content", run.contentDir, "Folder of the game's data")->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", run.dataDir, "Folder of the saved progress");
  app.add_option("--input", run.inputFile, "Scripted input timeline (JSON) in place of the devices");
  app.add_flag("--verbose", verbose, "Print the information lines of the log too (warnings and errors always)");

  velkor::HeadlessOptions headlessRun;
  // The callback runs only when the option is given, so run.level stays unset otherwise, and the
  // checks after parsing rely on that.
  CLI::Option* level = app.add_option_function<int>(
                              "--level", [&run](int number) { run.level = number; },
                              "Pick this level behind the main menu, as the level list does")
                           ->type_name("N");
  CLI::Option* play = app.add_flag("--play", run.play, "Press the Play button once the level has loaded")->needs(level);
  app.add_option_function<std::string>(
         "--autopilot",
         [&run](const std::string& mode) {
           // The dereference depends on the check below, which CLI11 runs before this callback: a
           // name AutopilotModeNamed does not know is refused there. The option without a value
           // arrives as an empty string and means Full.
           run.autopilot = mode.empty() ? velkor::AutopilotMode::Full : *velkor::AutopilotModeNamed(mode);
         },
         "The robot driver flies every run, holding the pad's buttons: all of them (full, the default), "
         "the arrows only (basic) or the arrows and drift (drift)")
      ->type_name("[MODE]")
      ->expected(0, 1)
      ->check(CLI::Validator(
          [](const std::string& mode) {
            // CLI11 reads an empty string from a validator as accepted and any other text as the
            // error message.
            if (mode.empty() || velkor::AutopilotModeNamed(mode)) return std::string();
            return "expected basic, drift or full, not \"" + mode + "\"";
          },
          ""));
  app.add_option_function<double>(
         "--seconds",
         [&headlessRun](double seconds) {
           // Written as a negated comparison so that NaN, for which every ordering test is false,
           // is refused along with zero and negative numbers. Infinity passes here and is stopped
           // by the upper limit.
           if (!(seconds > 0.0)) {
             throw CLI::ValidationError("--seconds", fmt::format("expected a positive number of seconds, not {}", seconds));
           }
           if (!(seconds <= velkor::kMaxRunSeconds)) {
             throw CLI::ValidationError(
                 "--seconds", fmt::format("expected at most {} seconds (a day), not {}", velkor::kMaxRunSeconds, seconds));
           }
           headlessRun.seconds = seconds;
         },
         "Headless: a level run stops after this much game time (default 600); a run without a level "
         "runs this long on the player's clock")
      ->type_name("S")
      ->needs(headless);
  app.add_option("--trace", headlessRun.traceFile, "Headless level run: one CSV row per physics step")
      ->type_name("FILE")
      ->needs(headless)
      ->needs(level);
  // Needing --play is enough to need a level as well, since --play itself needs --level.
  app.add_option("--record", headlessRun.recordFile, "Headless level run: write its run file, for velkor replay")
      ->type_name("FILE")
      ->needs(headless)
      ->needs(play);
  app.add_option("--audio-out", headlessRun.audioOut,
                 "Headless run: mix its whole sound into a WAV file (44.1 kHz stereo, 16-bit) as long as its game time")
      ->type_name("FILE")
      ->needs(headless);

  std::string saveAction;
  CLI::App* save = app.add_subcommand("save", "Inspect or reset the saved progress");
  save->add_option("action", saveAction, "show, reset or restore")
      ->required()
      ->check(CLI::IsMember({"show", "reset", "restore"}));
  // Options the subcommand does not know go up to the main command, so "velkor save show
  // --data-dir DIR" is accepted.
  save->fallthrough();

  velkor::WindowOptions window;
  velkor::AddWindowOptions(app, window);

  velkor::AudioCommand audioCommand;
  CLI::App* audio = velkor::AddAudioCommand(app, audioCommand);

  velkor::ReplayCommand replayCommand;
  CLI::App* replay = velkor::AddReplayCommand(app, replayCommand);

  std::filesystem::path manualPage;
  velkor::AddManualPageOption(app, manualPage);

  // The help and version requests are ParseErrors too, so they must be caught before the general
  // handler, or asking for help would print an error and exit with 2.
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

  // Comes before the content folder is looked up, as the page is made from the option declarations
  // alone.
  if (!manualPage.empty()) return velkor::WriteManualPageFile(app, kVersion, manualPage, std::cerr);
  // Every runner below takes run.contentDir, so the default has to be filled in before the first
  // of them.
  if (run.contentDir.empty()) run.contentDir = velkor::ContentBesideThisProgram();
  velkor::platform::Log::SetConsoleLevel(verbose ? velkor::platform::LogLevel::Info
                                                 : velkor::platform::LogLevel::Warning);
  if (save->parsed()) return velkor::RunSaveCommand(saveAction, run.dataDir, run.contentDir, std::cout, std::cerr);
  if (audio->parsed()) return velkor::RunAudioCommand(audioCommand, run.contentDir, std::cout, std::cerr);
  if (replay->parsed()) return velkor::RunReplayCommand(replayCommand, run, window, std::cout, std::cerr);
  // The count is tested rather than run.frames, which cannot tell a given value from the default.
  if (runHeadless && run.level && frames->count() > 0) {
    std::cerr << "velkor: --frames: a headless level run ends with the run or after --seconds\n";
    return 2;
  }
  // Both options set the length of a run without a level: --frames 600 would ask for 10 s and
  // --seconds 20 for another end.
  if (runHeadless && !run.level && frames->count() > 0 && headlessRun.seconds) {
    std::cerr << "velkor: --frames and --seconds: a headless run takes one of them\n";
    return 2;
  }
  if (runHeadless) return velkor::RunHeadless(run, headlessRun, std::cout, std::cerr);
  return velkor::RunWindow(window, run, std::cerr);
}
