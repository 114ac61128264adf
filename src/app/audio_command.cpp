/*
 * Defines the audio subcommand and carries it out. AddAudioCommand binds the parser to the fields
 * of an AudioCommand, so that object must stay in place until parsing is done, and the app must
 * outlive it because it owns the subcommands. RunAudioCommand then reads the result and returns 0
 * on success or 2 on failure.
 */
#include "app/audio_command.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/audio/clip_library.h"
#include "platform/audio/wav_file.h"
#include "platform/scene/data_error.h"

namespace velkor {

CLI::App* AddAudioCommand(CLI::App& app, AudioCommand& command) {
  CLI::App* audio = app.add_subcommand("audio", "List the synthesised clips or write one to a WAV file");
  // Exactly one of list and render must be given, so RunAudioCommand can treat anything but list
  // as render.
  audio->require_subcommand(1);
  audio->fallthrough();
  command.list = audio->add_subcommand("list", "Print every clip with its length in seconds");
  command.list->fallthrough();
  command.render = audio->add_subcommand("render", "Write one clip as a WAV file");
  command.render->add_option("name", command.name, "Clip name")->required();
  command.render->add_option("file", command.file, "WAV file to write")->required();
  command.render->fallthrough();
  return audio;
}

int RunAudioCommand(const AudioCommand& command, const std::filesystem::path& contentDir,
                    std::ostream& out, std::ostream& err) {
  try {
    platform::ClipLibrary library = platform::ClipLibrary::Load(contentDir / "audio");
    if (command.list->parsed()) {
      for (const std::string& name : library.Names()) {
        out << fmt::format("{} {:.3f}\n", name, library.Find(name)->Length());
      }
      return 0;
    }
    const platform::AudioClipPtr clip = library.Find(command.name);
    if (clip == nullptr) {
      err << fmt::format("velkor: no clip named \"{}\" (see velkor audio list)\n", command.name);
      return 2;
    }
    // Comes after the name check, so an unknown name fails without synthesising every clip.
    library.SynthesiseAll();
    platform::WriteWav(*clip, command.file);
    return 0;
  } catch (const platform::DataError& error) {
    err << "velkor: " << error.what() << '\n';
  } catch (const std::runtime_error& error) {
    err << "velkor: " << error.what() << '\n';
  }
  return 2;
}

}  // namespace velkor
