/*
 * Drives a recorded run through a windowed game under the player's control. ViewReplay builds the
 * replay and loops over Frame, which polls the window, reads the controls, then either seeks or
 * plays, and finally updates the bar and draws. Controls and the timeline never move the run
 * themselves: they leave a step in seekRequest_, which Frame carries out. The simulation only runs
 * forward, so going back starts the world again, and each restart must rebuild the bar and the
 * free camera.
 */
#include "app/replay_viewer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/run_errors.h"
#include "app/run_replay.h"
#include "app/window_memory.h"
#include "core/game_names.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/free_camera.h"
#include "platform/render/window.h"
#include "platform/render/window_system.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/resources.h"
#include "platform/scene/settings_section.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Input;

constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr std::size_t kNormalSpeed = 2;
constexpr double kSeekSeconds = 5.0;
// A window frame runs at most this many recorded frames, so a slow frame never snowballs.
constexpr int kMostFramesAFrame = 32;
// A seek runs its frames as nothing draws them (the scenery and cameras stand still,
// the headless cost), but for its last half second, in which the chase camera catches
// up with the ship.
constexpr double kSeekSecondsDrawn = 0.5;
constexpr int kFreeCameraDepth = 100;
constexpr float kFreeCameraSpeed = 40.0f;
constexpr float kFreeCameraTurn = 0.2f;

// "m:ss.hh" of a number of physics steps.
std::string ClockText(std::int64_t steps) {
  const double seconds = static_cast<double>(steps) * platform::Time::FixedDeltaTime();
  // Rounding to hundredths comes before the split, so 59.999 s reads 1:00.00 and not 0:60.00. For
  // 83.456 s there are 8346 hundredths: 1 minute, 23 seconds and 46, giving "1:23.46".
  const auto hundredths = static_cast<std::int64_t>(std::llround(seconds * 100.0));
  return fmt::format("{}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

std::string SpeedText(float speed) { return fmt::format("{}\u00d7", speed); }

// Finds a component in the bar or throws, so BuildBar never stores a missing part. The message
// names the ReplayBar template, so this helper suits only that one.
template <class T>
T& Part(GameObject& root, std::string_view path) {
  GameObject* object = root.FindChild(path);
  T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (part == nullptr) {
    throw platform::DataError(fmt::format("templates/ui/groups/ReplayBar.json: no {} at {}", T::TypeName, path));
  }
  return *part;
}

}  // namespace

ReplayViewer::ReplayViewer(RunReplay& replay) : replay_(replay), speed_(kNormalSpeed) {
  const platform::InputSettings& settings =
      platform::World::Current().project().Section<platform::InputSettings>("replayInput");
  // Every button the viewer reads must have a binding; the first one without stops the viewer at
  // its start with a message that says where to add it. The settings come from the current world,
  // so the replay must exist before the viewer does.
  for (const std::string_view name : ReplayButtons::All) {
    const bool bound = std::any_of(settings.buttons.begin(), settings.buttons.end(),
                                   [name](const platform::ButtonBinding& binding) { return binding.name == name; });
    if (!bound) {
      const std::filesystem::path project = platform::World::Current().settings().contentDir / "project.json";
      throw platform::DataError(fmt::format("{}: /replayInput/buttons: expected a binding of \"{}\", the viewer reads it",
                                            project.string(), name));
    }
  }
}

void ReplayViewer::Open(std::optional<double> at) {
  Restart();
  if (at) {
    playing_ = false;
    // Rounded to the nearest step; a time past the end of the run is clamped by SeekTo.
    SeekTo(static_cast<std::int64_t>(std::llround(*at / platform::Time::FixedDeltaTime())));
  }
}

void ReplayViewer::Frame(float realSeconds) {
  platform::WindowSystem& window = *replay_.game().window();
  // The window's events have to arrive before the live input frame begins, and that frame before
  // Control asks which buttons went down.
  window.PollInput();
  replay_.game().input().BeginLiveFrame(realSeconds);
  Control();
  // A seek takes the place of playing for this frame, even when playing_ is set; playback goes on
  // from the new step in the next one.
  if (seekRequest_) {
    SeekTo(*seekRequest_);
    seekRequest_.reset();
  } else if (playing_) {
    Play(realSeconds);
  }
  // Uses real time, so the camera can be flown while the run is paused and at the same pace at
  // every playback speed.
  if (freeCamera_ && camera_) flight_.Fly(camera_->transform(), realSeconds, kFreeCameraSpeed, kFreeCameraTurn);
  ShowBar();
  replay_.game().engine().Draw();
}

float ReplayViewer::speed() const { return kSpeeds[speed_]; }

// The length recorded in the run file, known before a single frame has been replayed.
std::int64_t ReplayViewer::total() const { return replay_.run().figures.steps; }

void ReplayViewer::Control() {
  const Input& keys = replay_.game().input().live();
  const auto pressed = [&keys](std::string_view name) { return keys.GetButtonDown(name); };
  const std::int64_t seek = std::llround(kSeekSeconds / platform::Time::FixedDeltaTime());
  if (pressed(ReplayButtons::Quit)) quit_ = true;
  if (pressed(ReplayButtons::PlayPause)) {
    // At the end there is nothing left to resume, so the button plays the run again from step 0.
    if (replay_.AtEnd()) {
      seekRequest_ = 0;
      playing_ = true;
    } else {
      playing_ = !playing_;
    }
  }
  if (pressed(ReplayButtons::StepBack) || pressed(ReplayButtons::StepForward)) {
    playing_ = false;
    // Back wins when both are pressed. The result may be -1 or beyond the end, which SeekTo
    // clamps.
    seekRequest_ = replay_.steps() + (pressed(ReplayButtons::StepBack) ? -1 : 1);
  }
  // Seeking leaves playing_ as it was, unlike stepping. A request set further down replaces an
  // earlier one from the same frame.
  if (pressed(ReplayButtons::SeekBack)) seekRequest_ = replay_.steps() - seek;
  if (pressed(ReplayButtons::SeekForward)) seekRequest_ = replay_.steps() + seek;
  // The index is unsigned, so going below 0 would wrap to a huge value; the last valid index is 4.
  if (pressed(ReplayButtons::Slower) && speed_ > 0) --speed_;
  if (pressed(ReplayButtons::Faster) && speed_ + 1 < kSpeeds.size()) ++speed_;
  if (pressed(ReplayButtons::Camera)) UseFreeCamera(!freeCamera_);
}

// Recorded frames for the window frame's time at the speed chosen, each weighed by
// the game time it ran (a paused stretch of the run passes at once).
void ReplayViewer::Play(float realSeconds) {
  // Time not yet spent carries over between window frames. At 0.25× a window frame of 1/60 s adds
  // a quarter of a recorded frame of that length, so about four window frames pass for each
  // recorded one; at 4× about four recorded frames run in one.
  owed_ += realSeconds * kSpeeds[speed_];
  const Input& game = replay_.game().input().input();
  for (int frames = 0; frames < kMostFramesAFrame; ++frames) {
    // Only looks at the frame; NextFrame below consumes it, once its length is covered by the time
    // owed.
    const platform::InputRecording::Frame* next = game.NextReplayFrame();
    if (next == nullptr) {
      playing_ = false;
      break;
    }
    const double length = static_cast<double>(next->seconds) * next->timeScale;
    if (length > owed_) break;
    owed_ -= length;
    replay_.NextFrame(false);
  }
}

// Lands on the step asked for (the first frame that reaches it, since a frame may run
// two): forward by running on, back by starting the world again and running the
// frames up to it, undrawn.
void ReplayViewer::SeekTo(std::int64_t step) {
  step = std::clamp<std::int64_t>(step, 0, total());
  // Frames cannot be undone, so an earlier step is reached from the start of the run.
  if (step < replay_.steps()) Restart();
  platform::World& world = platform::World::Current();
  // Negative for a target within the first half second, in which case every frame on the way
  // counts as drawn.
  const std::int64_t drawnFrom = step - std::llround(kSeekSecondsDrawn / platform::Time::FixedDeltaTime());
  // The test for the end keeps the loop finite should the frames run out before the step is
  // reached.
  while (!replay_.AtEnd() && replay_.steps() < step) {
    world.SetFramesDrawn(replay_.steps() >= drawnFrom);
    replay_.NextFrame(false);
  }
  // Must be switched on again, as the last frame run may have been an undrawn one.
  world.SetFramesDrawn(true);
  // Time owed from before the seek would otherwise push the run past the step it landed on.
  owed_ = 0.0;
}

void ReplayViewer::Restart() {
  // The free camera's pose is saved before the world starts again, because BuildCamera makes a new
  // camera object afterwards. On the first call there is no camera yet and the pose stays empty.
  std::optional<std::pair<platform::Vector3, platform::Quaternion>> pose;
  if (camera_) pose = {camera_->transform().position(), camera_->transform().rotation()};
  replay_.Restart();
  BuildBar();
  BuildCamera(pose);
}

void ReplayViewer::BuildBar() {
  const platform::TemplateRef bar = platform::World::Current().resources().LoadTemplate("ui/groups/ReplayBar");
  GameObject& root = platform::Instantiate(*bar);
  state_ = &Part<platform::Text>(root, "Bar/State");
  time_ = &Part<platform::Text>(root, "Bar/Time");
  step_ = &Part<platform::Text>(root, "Bar/Step");
  timeline_ = &Part<platform::Slider>(root, "Bar/Timeline");
  // The slider's value from 0 to 1 becomes a step: 0.5 of 3000 steps asks for step 1500. The
  // listener only stores the request, since seeking at once could restart the world and rebuild
  // this very slider during its own callback.
  timeline_->onValueChanged.AddListener([this](float value) {
    seekRequest_ = static_cast<std::int64_t>(std::llround(value * static_cast<double>(total())));
  });
}

// The free camera starts where the chase camera looks from, or where it was left.
void ReplayViewer::BuildCamera(const std::optional<std::pair<platform::Vector3, platform::Quaternion>>& pose) {
  GameObject& viewer = GameObject::Create("ReplayFreeCamera");
  platform::Camera& lens = viewer.AddComponent<platform::Camera>();
  // The chase camera's lens is copied so that switching cameras does not change the zoom; with no
  // main camera the new one keeps its defaults.
  if (const platform::Camera* chase = platform::Camera::Main(); chase != nullptr) {
    lens.fieldOfView = chase->fieldOfView;
    lens.nearClip = chase->nearClip;
    lens.farClip = chase->farClip;
  }
  lens.depth = kFreeCameraDepth;
  camera_ = &viewer;
  if (pose) {
    viewer.transform().SetPosition(pose->first);
    viewer.transform().SetRotation(pose->second);
  }
  // A restart keeps the camera the player had chosen.
  viewer.SetActive(freeCamera_);
}

void ReplayViewer::UseFreeCamera(bool free) {
  // Only the change from chase to free takes over the chase camera's pose, and the flight state is
  // cleared so that nothing carries over from an earlier flight.
  if (free && !freeCamera_) {
    if (const platform::Camera* chase = platform::Camera::Main(); chase != nullptr) {
      camera_->transform().SetPosition(chase->transform().position());
      camera_->transform().SetRotation(chase->transform().rotation());
    }
    flight_ = {};
  }
  freeCamera_ = free;
  camera_->SetActive(free);
}

void ReplayViewer::ShowBar() {
  const std::int64_t steps = replay_.steps();
  const char* play = replay_.AtEnd() ? "END" : playing_ ? "\u25b6" : "PAUSED";
  state_->text = fmt::format("{} · {} · {}", play, SpeedText(kSpeeds[speed_]), freeCamera_ ? "FREE CAMERA" : "CHASE");
  time_->text = ClockText(steps) + " / " + ClockText(total());
  step_->text = fmt::format("step {} of {}", steps, total());
  // Setting the value with notification would call the listener and request a seek on every frame.
  // A run of zero steps shows 0 instead of dividing by zero.
  timeline_->SetValueWithoutNotify(total() > 0 ? static_cast<float>(steps) / static_cast<float>(total()) : 0.0f);
}

int ViewReplay(RunFile run, const RunOptions& options, const WindowOptions& window, std::optional<double> at,
               std::ostream& err) {
  // The screenshot is taken on the last counted frame, so without a frame count there would be no
  // moment for it.
  if (!window.screenshot.empty() && options.frames <= 0) {
    err << "velkor: --screenshot needs --frames N\n";
    return 2;
  }
  // The replay's data folder is its own, so no window is remembered there.
  const platform::WindowPlacement placement = OpeningPlacement(window, std::nullopt);
  const std::unique_ptr<RunReplay> replay = RunReplay::Windowed(
      std::move(run), options.contentDir,
      platform::WindowSettings{.width = placement.width, .height = placement.height, .fullscreen = placement.fullscreen});
  platform::WindowSystem& screen = *replay->game().window();
  ReplayViewer viewer(*replay);
  viewer.Open(at);
  using Clock = std::chrono::steady_clock;
  // Read after Open, so the time spent loading and seeking is not played back in the first frame.
  auto last = Clock::now();
  for (int frame = 1; !screen.window().quitRequested() && !viewer.quit(); ++frame) {
    const bool lastFrame = options.frames > 0 && frame == options.frames;
    // Asked for before the frame runs, because the drawing happens inside it. Frames count from 1,
    // so with --frames 3 this is the third and last.
    if (lastFrame && !window.screenshot.empty()) screen.RequestScreenshot(window.screenshot);
    // With a frame count each frame lasts a fixed time whatever the machine's speed, so the last
    // one shows the same moment of the run; otherwise the real time since the previous frame is
    // used.
    float seconds = kFixedFrameSeconds;
    if (options.frames <= 0) {
      const auto now = Clock::now();
      seconds = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    viewer.Frame(seconds);
    if (lastFrame) break;
  }
  return screen.screenshotFailed() ? 1 : 0;
}

}  // namespace velkor
