#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>

#include "app/run_options.h"
#include "app/window_run.h"
#include "platform/core/math.h"
#include "platform/render/free_camera.h"
#include "platform/scene/ref.h"
#include "replay/run_file.h"

namespace velkor {

namespace platform {
class GameObject;
class Slider;
class Text;
}  // namespace platform

class RunReplay;

// The replay viewer: the run played again in a window with its HUD, under a bar with
// the play state, speed and camera, the time and step and a timeline to click; keys
// and gamepad (project.json's "replayInput", docs/CONTROLS.md) play and pause, step
// one physics step either way, seek 5 s, change the speed (0.25× … 4×) and switch
// between the chase camera and a free one.
class ReplayViewer {
 public:
  // Throws DataError when project.json binds none of the viewer's buttons.
  explicit ReplayViewer(RunReplay& replay);

  // The run from its start, playing; with `at`, paused that many seconds into it.
  void Open(std::optional<double> at);
  // One frame of the window of `realSeconds`: the window's events and the viewer's
  // controls, the run moved on (or held, or sought), the bar, the drawing.
  void Frame(float realSeconds);

  bool quit() const { return quit_; }
  bool playing() const { return playing_; }
  float speed() const;
  bool freeCamera() const { return freeCamera_; }

 private:
  std::int64_t total() const;
  void Control();
  void Play(float realSeconds);
  void SeekTo(std::int64_t step);
  void Restart();
  void BuildBar();
  void BuildCamera(const std::optional<std::pair<platform::Vector3, platform::Quaternion>>& pose);
  void UseFreeCamera(bool free);
  void ShowBar();

  RunReplay& replay_;
  bool playing_ = true;
  bool quit_ = false;
  bool freeCamera_ = false;
  std::size_t speed_;
  // Recorded seconds of game time the window's time has owed the run since its last frame.
  double owed_ = 0.0;
  std::optional<std::int64_t> seekRequest_;
  platform::Ref<platform::Text> state_;
  platform::Ref<platform::Text> time_;
  platform::Ref<platform::Text> step_;
  platform::Ref<platform::Slider> timeline_;
  platform::Ref<platform::GameObject> camera_;
  platform::FreeFlight flight_;
};

// Plays a run file in the viewer. `at` opens it paused that many seconds into the run.
// With options.frames it stops after that many frames of 1/60 s, saving the last to
// window.screenshot when one is asked for. Returns the exit code.
int ViewReplay(RunFile run, const RunOptions& options, const WindowOptions& window, std::optional<double> at,
               std::ostream& err);

}  // namespace velkor
