/*
 * Teaches two moves, turning hard for a tight bend and rolling over a gap, with a card shown
 * shortly before the ship gets there. StartRun must come first: it searches the road for the first
 * place of each lesson the save does not list as known. Step then follows the ship along the road
 * and shows the card once the place is near. Making the move or being shown the card settles a
 * lesson for good, through the save.
 */
#include "input/control_hints.h"

#include <cmath>
#include <string_view>

#include "core/run_state.h"
#include "input/control_reader.h"
#include "maps/road/road_survey.h"
#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "maps/track.h"
#include "persistence/save_data.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "ship/vehicle.h"

namespace velkor {
namespace {

constexpr float kLeadSeconds = 3.0f;
constexpr float kShownSeconds = 3.0f;
// The road is looked at every this many units for its first tight bend.
constexpr float kBendSearchStep = 10.0f;

// The steepest turn the arrows alone hold at the starting speed, degrees per unit of
// road: the pad's steering at the starting turn force, over the starting speed.
float ArrowsTurn(const Track& track) {
  // Zero stands for no usable limit, and StartRun then skips the bend search. Otherwise, a
  // steering product of 60 at speed 30 holds 2 degrees per unit.
  if (track.shipStartingForwardForce <= 0.0f) return 0.0f;
  return ControlReader::kPadButtonSteering * track.shipStartingNormalYawForce / track.shipStartingForwardForce;
}

}  // namespace

void ControlHints::StartRun(const Track& track) {
  Hide();
  road_ = track.GetComponent<TrackBuilder>();
  for (Lesson* lesson : {&bend_, &gap_}) {
    lesson->known = SaveData::HintShown(lesson->hint);
    lesson->place.reset();
  }
  if (!road_ || road_->data() == nullptr) return;
  const TrackData& data = *road_->data();
  const RoadSurvey& road = road_->survey();
  const float start = data.startingPosition.distance;
  distance_ = start;
  if (const TrackGap* gap = road.NextGap(start); gap != nullptr && !gap_.known) gap_.place = gap->distance;
  const float arrows = ArrowsTurn(track);
  // Left and right bends count alike. The place is the first sample over the limit, so it can lie
  // up to one step into the bend.
  for (float at = start; !bend_.known && arrows > 0.0f && at < data.finish.distance; at += kBendSearchStep) {
    if (std::abs(road.Turn(at)) > arrows) {
      bend_.place = at;
      break;
    }
  }
}

void ControlHints::Step(const RunState& run, const ControlReader& controls) {
  if (hintCard && hintCard->activeSelf() && platform::Time::GameTime() >= shownUntil_) Hide();
  // Read before any place is tested, so a player who makes the move unprompted is not shown its
  // card.
  if (controls.driftInput || controls.superTurnInput != 0.0f) Learn(bend_);
  if (controls.rollInput) Learn(gap_);
  const Vehicle* ship = run.playerControl.Get();
  if (!road_ || ship == nullptr || (!bend_.place && !gap_.place)) return;
  distance_ = road_->survey().Locate(ship->transform().position(), distance_).distance;
  // At speed 40 the lead is 120 units, so a bend at 500 brings up its card from 380 on.
  const float lead = ship->ShipSpeed() * kLeadSeconds;
  for (Lesson* lesson : {&bend_, &gap_}) {
    if (lesson->place && distance_ >= *lesson->place - lead) Show(*lesson, controls.controlType);
  }
}

void ControlHints::Hide() {
  if (hintCard) hintCard->SetActive(false);
}

void ControlHints::Learn(Lesson& lesson) {
  lesson.place.reset();
  // Step calls this on each step while a control is held; the flag keeps the save from being
  // written again.
  if (lesson.known) return;
  lesson.known = true;
  SaveData::SetHintShown(lesson.hint);
}

void ControlHints::Show(Lesson& lesson, ControlType type) {
  // Comes first because it clears the place, without which Step would show the card again on the
  // next step.
  Learn(lesson);
  if (!hintCard || !hintText) return;
  const bool bend = lesson.hint == SaveData::hintTightBend;
  // The tilt scheme has no TURN button.
  const bool tilt = type == ControlType::ByAcceloromet;
  if (bend) {
    hintText->text = tilt ? "Hold DRIFT for the tight bend ahead" : "Hold TURN or DRIFT for the tight bend ahead";
  } else {
    hintText->text = "Press ROLL over the gap ahead";
  }
  if (hintButtonText) hintButtonText->text = bend ? (tilt ? "DRIFT" : "TURN") : "ROLL";
  hintCard->SetActive(true);
  shownUntil_ = platform::Time::GameTime() + kShownSeconds;
}

}  // namespace velkor
