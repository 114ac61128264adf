/*
 * Moves the award label towards the score label in fixed steps, using the label's active state as
 * the sign that a flight is under way. A raised showNewScoreUI is consumed on the next physics
 * step, which resets and shows the label and already makes the first move.
 */
#include "scoring/ui_effects.h"

#include <glm/geometric.hpp>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace velkor {
namespace {

constexpr float kAwardFlightStep = 30.0f;
constexpr float kArrivalDistance = 1.0f;

}  // namespace

void UI_Effects::FixedUpdate() {
  if (showNewScoreUI) {
    showNewScoreUI = false;
    if (newScoreUI) {
      newScoreUI->SetLocalPosition({0.0f, 0.0f});
      newScoreUI->gameObject().SetActive(true);
    }
  }
  // A hidden label has arrived or was never sent: there is nothing to fly.
  if (!newScoreUI || !newScoreUI->gameObject().activeSelf()) return;
  // From 100 units away the label moves 30, 30, 30 and 10; the following step finds it arrived and
  // hides it.
  MoveRectPosition(newScoreUI.Get(), scoreUI.Get(), kAwardFlightStep, true);
}

void UI_Effects::MoveRectPosition(platform::RectTransform* from, platform::RectTransform* to, float moveSpeed,
                                  bool deactivateOnArrival) {
  if (from == nullptr || to == nullptr) return;
  const platform::Vector2 start = from->WorldPosition();
  const platform::Vector2 target = to->WorldPosition();
  const float distance = glm::distance(start, target);
  // Returning here also keeps the division by distance below away from zero.
  if (distance < kArrivalDistance) {
    if (deactivateOnArrival && from->gameObject().activeSelf()) from->gameObject().SetActive(false);
    return;
  }
  const float travel = distance <= moveSpeed ? distance : moveSpeed;
  from->SetWorldPosition(start + (target - start) * (travel / distance));
}

}  // namespace velkor
