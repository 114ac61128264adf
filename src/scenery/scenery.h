#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "scenery/scenery_mesh.h"

namespace velkor::platform {
class FieldCheck;
}

namespace velkor {

// The far scenery of a level, beside the road that the TrackBuilder on the same
// object builds: `count` pieces of one kind, made when it wakes from `seed` (so a
// level looks the same every time) and laid out by PlaceScenery in the track's
// space, as children of a group named after the kind. Drawn only, never solid, and
// never near the road. Asteroids and planets turn and cloud banks drift slowly, on
// the game clock, in the frames that are drawn; islands stand still in the moving sea. Planets, unfogged, grow in
// from nothing over the last tenth of the main camera's far clip instead of popping
// into view there.
class Scenery final : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::Scenery";
  // Bounds of the authored fields: how many pieces, how far out and how large.
  static constexpr int kMaxCount = 10000;
  static constexpr float kMaxDistance = 100000.0f;
  static constexpr float kMaxSize = 10000.0f;

  SceneryKind kind = SceneryKind::Islands;
  int seed = 1;
  int count = 20;
  platform::Vector2 distance{300.0f, 1000.0f};  // sideways from the centre line, min and max
  platform::Vector2 size{40.0f, 120.0f};        // min and max
  float surfaceHeight = 0.0f;                   // the sky's sea or cloud layer
  float ceiling = INFINITY;                     // cloud banks' tops stay at or below it

  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("seed", seed);
    v("count", count);
    v("distance", distance);
    v("size", size);
    v("surfaceHeight", surfaceHeight);
    v("ceiling", ceiling);
  }
  // The count, distances and sizes within the bounds above, each pair's least first.
  void Validate(const platform::FieldCheck& check) const;

  void Awake() override;
  void Update() override;

  // The group the pieces are children of; null until it wakes.
  platform::GameObject* group() const { return group_.Get(); }

 private:
  // How a piece moves: its pose at game time 0, turning about `axis` (its own) and
  // drifting round a level circle of radius `drift` once every `period` seconds.
  struct Piece {
    platform::Ref<platform::GameObject> object;
    platform::Vector3 home{0.0f};
    platform::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float size = 1.0f;
    platform::Vector3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 0.0f;
    float drift = 0.0f;
    float period = 1.0f;
    float phase = 0.0f;
  };

  // Sets the pose of every piece that moves (and a planet's growth) for the game
  // time; the still parts of a pose are set once when the pieces are made.
  void Move();

  platform::Ref<platform::GameObject> group_;
  std::vector<Piece> pieces_;
};

}  // namespace velkor
