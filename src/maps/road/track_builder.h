#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "maps/road/road_mesh.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace velkor {

class CentreLine;
class RoadSurvey;
struct RoadFrame;
struct TrackData;

// Builds the authored road of data/tracks/<track>.json under its object when it
// wakes: the road surface (collider on the "Road" layer) with its generated texture,
// the drawn platforms, rails, body and markings, checkpoint, booster and finish
// volumes, the arch over the finish, and the idle and starting markers, which it
// gives, with the starting forces, to the Track on the same object. The track file is
// read with the scene, so a bad one (platform::DataError naming the file and the
// field) keeps the scene from loading.
class TrackBuilder : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::TrackBuilder";

  static constexpr float kVolumeHeight = 30.0f;
  static constexpr float kVolumeThickness = 1.0f;
  static constexpr float kVolumeMargin = 10.0f;  // beyond each side of the road
  // From the surface up past the ship, which flies 9 units above it.
  static constexpr float kBoosterHeight = 12.0f;
  // The finish arch's banner hangs this high over the surface, well over a flying
  // ship's top (10), and its posts stand this far beyond the road's edges (past the
  // rails).
  static constexpr float kFinishArchHeight = 16.0f;
  static constexpr float kFinishArchMargin = 2.5f;

  std::string track;
  // Copied at every booster pad, on the road surface: the pad's look and what boosts
  // the ship. The builder adds the pad's volume; without a template a pad is the
  // volume alone.
  platform::TemplateRef boosterPad;
  // Copied over the finish line and spanned across the road there (its FinishArch);
  // without a template the finish is the volume and the road's chequered band.
  platform::TemplateRef finishArch;
  // The road's look: the surface, its lane stripes, the level's accent (rails, edge
  // lines, chevrons) and the body below the surface.
  platform::Vector3 surfaceColor{0.22f, 0.24f, 0.3f};
  platform::Vector3 laneColor{0.9f, 0.92f, 0.95f};
  platform::Vector3 accentColor{0.1f, 0.8f, 1.0f};
  platform::Vector3 bodyColor{0.16f, 0.17f, 0.22f};

  template <class V>
  void Fields(V& v) {
    v("track", track);
    v("boosterPad", boosterPad);
    v("finishArch", finishArch);
    v("surfaceColor", surfaceColor);
    v("laneColor", laneColor);
    v("accentColor", accentColor);
    v("bodyColor", bodyColor);
  }

  void OnDataLoaded() override;
  void Awake() override;

  // The track as read; null until the file is read.
  const TrackData* data() const { return data_.get(); }
  // The meshes for drawing; empty until the builder has woken.
  const RoadMeshes& road() const { return road_; }
  // What the HUD and the hints ask of the road (where a point lies along it, its gaps
  // and bends), surveyed at the first question; the track must have been read.
  const RoadSurvey& survey() const;

 private:
  void Build(const TrackData& data, const CentreLine& centreLine);
  void AddLook(platform::GameObject& road, const TrackData& data, const CentreLine& centreLine);
  platform::GameObject& Place(const std::string& name, const RoadFrame& frame, float offset,
                              float height, const platform::Template* look = nullptr);

  std::shared_ptr<const TrackData> data_;  // shared by the copies of one scene file
  RoadMeshes road_;
  mutable std::shared_ptr<const RoadSurvey> survey_;
};

}  // namespace velkor
