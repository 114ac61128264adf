/*
 * Updates the run's widgets once a physics step. Step fades the award label, the loading text and
 * the cover in any state, but goes on to the music pitch, death text, speed and progress only
 * while a run is in game. The progress bar and the ghost's tick share one road, which ShowProgress
 * looks up and StartRun drops. The tick therefore stays hidden until a step has found the road,
 * and ShowGhostProgress belongs after Step.
 */
#include "scoring/run_hud.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/music_manager.h"
#include "core/run_state.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_builder.h"
#include "maps/track.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scoring/run_score.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

using platform::MoveTowards;

// The loading text pulses from clear to opaque and back every 2 s.
constexpr float kLoadingPulseLength = 1.0f;
constexpr float kLoadingPulseRate = 5.0f;
// From full opacity the cover is gone in 0.2 s.
constexpr float kCoverFadeRate = 5.0f;
// The music rises to 1.2 while boosting and comes back to 1 after.
constexpr float kBoostPitch = 1.2f;
// In pitch per second: the rise from 1 to 1.2 takes about 0.29 s and the fall back 0.2 s.
constexpr float kBoostPitchRise = 0.7f;
constexpr float kBoostPitchFall = 1.0f;
constexpr float kSpeedMeterRate = 3.0f;
constexpr float kAwardFadeRate = 2.0f;

bool Shown(const platform::Component& widget) { return widget.gameObject().activeSelf(); }
void SetShown(platform::Component& widget, bool shown) { widget.gameObject().SetActive(shown); }

}  // namespace

void RunHud::Step(const RunState& run, RunScore& score, float shipMaxSpeed, MusicManager* music) {
  const float dt = platform::Time::DeltaTime();
  // The fade ends on a step that finds the label clear.
  if (fadeNewScoreAlpha) fadeNewScoreAlpha = score.FadeNewScore(kAwardFadeRate * dt);

  if (showLoadingImage && loadingText) {
    const float pulse = platform::PingPong(static_cast<float>(platform::Time::FixedTime()), kLoadingPulseLength);
    // Closes part of the gap to the pulse, a tenth in a step of 0.02 s, so the opacity trails the
    // pulse smoothly.
    loadingText->SetOpacity(platform::Lerp(loadingText->opacity(), pulse, kLoadingPulseRate * dt));
  }
  // Text and cover fade by the same amount, so a text no more opaque than the cover is clear when
  // the cover is. The cover's opacity of 0 then keeps this block from running again.
  if (!showLoadingImage && startingBlackImage && startingBlackImage->opacity() > 0.0f) {
    const float fade = kCoverFadeRate * dt;
    if (loadingText) loadingText->SetOpacity(MoveTowards(loadingText->opacity(), 0.0f, fade));
    startingBlackImage->SetOpacity(MoveTowards(startingBlackImage->opacity(), 0.0f, fade));
    if (startingBlackImage->opacity() <= 0.0f) SetShown(*startingBlackImage, false);
  }

  // Returning here leaves the boost pitch where it stands; it moves again only on a step in game.
  if (run.state != State::InGame) {
    if (deathText && Shown(*deathText)) SetShown(*deathText, false);
    score.HideSpeedIncreaseText();
    return;
  }

  const Vehicle* ship = run.playerControl.Get();
  if (ship != nullptr && ship->isBoosting) {
    boostPitch = MoveTowards(boostPitch, kBoostPitch, kBoostPitchRise * dt);
    if (music != nullptr) music->ChangeMusicPitch(boostPitch);
  } else if (boostPitch > 1.0f) {
    // A missing ship counts as not boosting. MoveTowards lands exactly on 1, after which the music
    // is no longer called.
    boostPitch = MoveTowards(boostPitch, 1.0f, kBoostPitchFall * dt);
    if (music != nullptr) music->ChangeMusicPitch(boostPitch);
  }

  if (deathText) {
    if (playDeathText) {
      if (!Shown(*deathText)) SetShown(*deathText, true);
      deathText->fontSize = MoveTowards(deathText->fontSize, deathTextMaxSize, deathTextSmoothing * dt);
    } else if (Shown(*deathText)) {
      // The size goes back before the text is hidden, so its next growth starts small.
      deathText->fontSize = deathTextMinSize;
      SetShown(*deathText, false);
    }
  }

  if (ship != nullptr) {
    const float speed = ship->currentForwardForce;
    if (speedMeter) {
      platform::Transform& meter = speedMeter->transform();
      // Only the width follows the speed: 150 of 300 aims at 0.5, approached by 6% of the way in a
      // step of 0.02 s. `shipMaxSpeed` must not be 0.
      const platform::Vector3 full{speed / shipMaxSpeed, 1.0f, 1.0f};
      meter.SetLocalScale(platform::Slerp(meter.localScale(), full, kSpeedMeterRate * dt));
    }
    if (speedText) speedText->text = fmt::format("{}", static_cast<int>(speed));
    ShowProgress(run, *ship);
  }
}

void RunHud::ShowProgress(const RunState& run, const Vehicle& ship) {
  if (!progressBar || !run.currentTrackControl) return;
  const Track& track = *run.currentTrackControl;
  // Looks the road up when none is held or the track has changed. The null test has to come first,
  // as the second one reads through the reference.
  if (progressRoad_.Get() == nullptr || &progressRoad_->gameObject() != &track.gameObject()) {
    progressRoad_ = track.GetComponent<TrackBuilder>();
    if (!progressRoad_ || progressRoad_->data() == nullptr) return;
    const platform::Vector3 accent = progressRoad_->accentColor;
    progressBar->color = {accent.x, accent.y, accent.z, 1.0f};
    // Both distances start from the new road's starting marker, since those of another road mean
    // nothing on it.
    progressDistance_ = progressRoad_->data()->startingPosition.distance;
    ghostDistance_ = progressDistance_;
  }
  // The last distance goes into the next lookup, so it must belong to the road now held.
  progressDistance_ = progressRoad_->survey().Locate(ship.transform().position(), progressDistance_).distance;
  progressBar->SetFillAmount(ProgressAt(progressDistance_));
}

void RunHud::ShowGhostProgress(const platform::GameObject* ghost) {
  if (!progressGhostTick) return;
  const bool shown = ghost != nullptr && progressRoad_.Get() != nullptr;
  // The active state is set only when it changes, not on every step.
  if (Shown(*progressGhostTick) != shown) SetShown(*progressGhostTick, shown);
  if (!shown) return;
  ghostDistance_ = progressRoad_->survey().Locate(ghost->transform().position(), ghostDistance_).distance;
  const float at = ProgressAt(ghostDistance_);
  // Equal left and right anchors put the tick at one point of its parent's width: 0.25 is a
  // quarter of the way across.
  progressGhostTick->anchorMin.x = at;
  progressGhostTick->anchorMax.x = at;
}

// Needs a road with data in `progressRoad_`. With the start at 50 and the finish at 1050, a
// distance of 300 gives 250 / 1000 = 0.25. A finish not beyond the start gives 0 instead of a
// division by zero.
float RunHud::ProgressAt(float distance) const {
  const TrackData& data = *progressRoad_->data();
  const float start = data.startingPosition.distance;
  const float length = data.finish.distance - start;
  return length > 0.0f ? std::clamp((distance - start) / length, 0.0f, 1.0f) : 0.0f;
}

void RunHud::StartRun() {
  if (speedText) speedText->text = "0";
  ShowPauseButton(true);
  // Dropping the road makes the next step in game look it up again and reset both distances;
  // without this, a restart on the same track would carry on from the old ones.
  progressRoad_ = nullptr;
  if (progressBar) progressBar->SetFillAmount(0.0f);
}

void RunHud::ShowPauseButton(bool shown) {
  if (pauseButton) pauseButton->SetActive(shown);
}

}  // namespace velkor
