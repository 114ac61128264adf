/*
 * Turns a track file into the scene objects of a road. OnDataLoaded reads and checks the file, and
 * Awake then builds from that data: first the meshes and the surface collider, then the trigger
 * volumes, and last the two markers handed to the Track. What stands along the road goes through
 * Place, which poses an object by a frame of the centre line. The survey is separate from this: it
 * is made from the same data when first asked for.
 */
#include "maps/road/track_builder.h"

#include <fmt/format.h>

#include "core/definitions.h"
#include "maps/track.h"
#include "maps/road/centre_line.h"
#include "maps/road/finish_arch.h"
#include "maps/road/road_markings.h"
#include "maps/road/road_survey.h"
#include "maps/road/road_texture.h"
#include "maps/road/track_data.h"
#include "platform/core/draw_list_2d.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/world.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Vector3;

// RefreshShape comes last, once size, centre and trigger flag are all set on the new component.
void AddTrigger(GameObject& object, Vector3 size, Vector3 center = Vector3(0.0f)) {
  auto& box = object.AddComponent<platform::BoxCollider>();
  box.size = size;
  box.center = center;
  box.isTrigger = true;
  box.RefreshShape();
}

// A volume standing across the whole road.
Vector3 SpanningSize(float roadWidth) {
  // x runs across the road, y up and z along it. A road 40 wide gets a box 60 wide, 30 high and 1
  // thick.
  return {roadWidth + 2.0f * TrackBuilder::kVolumeMargin, TrackBuilder::kVolumeHeight,
          TrackBuilder::kVolumeThickness};
}

}  // namespace

const RoadSurvey& TrackBuilder::survey() const {
  // Later calls return the same survey, so the walk along the whole line in its constructor is
  // paid for once. The method is const, which is why survey_ is mutable.
  if (survey_ == nullptr) survey_ = std::make_shared<const RoadSurvey>(*data_);
  return *survey_;
}

void TrackBuilder::OnDataLoaded() {
  const auto file = platform::World::Current().settings().contentDir / "tracks" / (track + ".json");
  // Checked while loading, because Build passes the layer's number to SetLayer without looking at
  // it again.
  if (platform::LayerMask::NameToLayer("Road") < 0) {
    throw platform::DataError(
        fmt::format("{}: /: expected a layer named \"Road\" in project.json", file.string()));
  }
  // Assigned only once the load has returned, so a throw leaves data_ as it was. Build relies on
  // the distances having been checked against the road's length.
  data_ = std::make_shared<const TrackData>(LoadTrackData(file));
}

void TrackBuilder::Awake() {
  if (data_ == nullptr) OnDataLoaded();  // added by code rather than read from a file
  // The centre line lives only for this call. Build stores just the meshes made from it, and the
  // survey makes a line of its own from the same points.
  Build(*data_, CentreLine(data_->points));
}

void TrackBuilder::Build(const TrackData& data, const CentreLine& centreLine) {
  // Stored before anything else, since the collider below and AddLook both take their meshes from
  // road_.
  road_ = BuildRoadMeshes(centreLine, data.gaps);
  GameObject& road = GameObject::Create("Road", &gameObject());
  road.SetLayer(platform::LayerMask::NameToLayer("Road"));
  road.AddComponent<platform::MeshCollider>().SetMesh(road_.surface);
  AddLook(road, data, centreLine);

  for (std::size_t i = 0; i < data.checkpoints.size(); ++i) {
    const RoadFrame frame = centreLine.At(data.checkpoints[i].distance);
    // The box is centred on its object, so the object is raised by half the height: at 15 units
    // the volume reaches from the surface up to 30.
    GameObject& checkpoint = Place(fmt::format("Checkpoint {}", i + 1), frame, 0.0f, 0.5f * kVolumeHeight);
    checkpoint.SetTag(std::string(Tags::TrackCheckpoint));
    AddTrigger(checkpoint, SpanningSize(frame.width));
  }
  for (std::size_t i = 0; i < data.boosters.size(); ++i) {
    const TrackBooster& pad = data.boosters[i];
    const RoadFrame frame = centreLine.At(pad.distance);
    GameObject& booster = Place(fmt::format("Booster {}", i + 1), frame, pad.offset, 0.0f, boosterPad.get());
    // The pad's object stays on the surface, where its template is meant to lie, so here the box
    // is lifted instead: centred at 6, it reaches from 0 to 12.
    AddTrigger(booster, {pad.width, kBoosterHeight, pad.length}, {0.0f, 0.5f * kBoosterHeight, 0.0f});
  }
  const RoadFrame finishFrame = centreLine.At(data.finish.distance);
  // The offset moves the whole volume sideways, so it still covers the full road as long as the
  // offset is no larger than kVolumeMargin, 10 units.
  GameObject& finish = Place("Finish", finishFrame, data.finish.offset, 0.5f * kVolumeHeight);
  finish.SetLayer(static_cast<int>(LayerDefine::Target));
  AddTrigger(finish, SpanningSize(finishFrame.width));
  if (finishArch) {
    GameObject& arch = Place("FinishArch", finishFrame, data.finish.offset, 0.0f, finishArch.get());
    // A template without a FinishArch is left as it was copied. With one, span and height are set
    // before Layout so that it works from this road's numbers: a span of 45 for a road 40 wide.
    if (auto* look = arch.GetComponent<FinishArch>(); look != nullptr) {
      look->span = finishFrame.width + 2.0f * kFinishArchMargin;
      look->height = kFinishArchHeight;
      look->Layout();
    }
  }

  const auto marker = [&](const char* name, const TrackPlace& place) {
    return &Place(name, centreLine.At(place.distance), place.offset, place.height);
  };
  GameObject* idle = marker("IdlePosition", data.idlePosition);
  GameObject* starting = marker("StartingPosition", data.startingPosition);
  // The markers are made either way. Without a Track on this object they are just children of it,
  // and the starting forces are handed to nobody.
  if (Track* owner = GetComponent<Track>(); owner != nullptr) {
    owner->idlePosition = idle;
    owner->startingPosition = starting;
    owner->shipStartingForwardForce = data.shipStartingForwardForce;
    owner->shipStartingNormalYawForce = data.shipStartingNormalYawForce;
    owner->shipStartingSlideYawForce = data.shipStartingSlideYawForce;
  }
}

void TrackBuilder::AddLook(GameObject& road, const TrackData& data, const CentreLine& centreLine) {
  // The texture is painted for a single width, the one at the road's start, even where the road
  // changes width further on.
  const RoadPaint paint{centreLine.At(0.0f).width, surfaceColor, laneColor, accentColor};
  const platform::Material surfaceMaterial{
      .color = Vector3(1.0f), .texture = SharedRoadTexture(paint)};
  const auto draw = [](GameObject& object, std::shared_ptr<const platform::MeshData> mesh,
                       const platform::Material& material) {
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.material = material;
    renderer.SetMesh(std::move(mesh));
  };
  draw(road, road_.surface, surfaceMaterial);
  // Only the road object was given a MeshCollider in Build; the four children made here are for
  // drawing.
  draw(GameObject::Create("Platforms", &road), road_.platforms, surfaceMaterial);
  draw(GameObject::Create("Rails", &road), road_.rails, {.color = accentColor, .emission = 0.75f * accentColor});
  draw(GameObject::Create("Body", &road), road_.body, {.color = bodyColor});
  draw(GameObject::Create("Markings", &road),
       std::make_shared<const platform::MeshData>(BuildRoadMarkings(centreLine, data, accentColor)),
       {.color = Vector3(1.0f), .lit = false, .decal = true});
}

// Offset and height are measured in the frame, so they follow the road's slope and bank. The pose
// is local to the builder's object, so moving that object moves the whole track. A null template
// gives an empty object, which lets callers pass an unset boosterPad straight through.
GameObject& TrackBuilder::Place(const std::string& name, const RoadFrame& frame, float offset,
                                float height, const platform::Template* look) {
  GameObject& object = look != nullptr ? platform::Instantiate(*look, &gameObject())
                                       : GameObject::Create(name, &gameObject());
  // Needed for a copy of a template, which was made without being told this name.
  object.SetName(name);
  object.transform().SetLocalPosition(frame.At(offset, height));
  object.transform().SetLocalRotation(frame.Rotation());
  return object;
}

}  // namespace velkor
