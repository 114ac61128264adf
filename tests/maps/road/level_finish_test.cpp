#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "core/definitions.h"
#include "maps/road/centre_line.h"
#include "maps/road/finish_arch.h"
#include "maps/road/track_builder.h"
#include "maps/road/track_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Vector3;

using LevelFinishTest = GameFixture;

// Every level's finish stands under its arch: the arch on the road's surface at the
// finish volume, its posts beyond both edges of the road, its chequered banner 16
// over the surface, clear of a ship flying 9 up, and as wide as the posts stand apart.
TEST_F(LevelFinishTest, EachLevelsFinishIsUnderABannerArchAcrossTheRoad) {
  Start();
  for (int level = 0; level < 3; ++level) {
    const std::string scene = "Level" + std::to_string(level);
    SCOPED_TRACE(scene);
    game().LoadScene(scene);
    StepFrames(1);
    GameObject* track = platform::FindWithTag(Tags::Track);
    ASSERT_NE(track, nullptr);
    const TrackData& data = *track->GetComponent<TrackBuilder>()->data();
    const RoadFrame frame = CentreLine(data.points).At(data.finish.distance);
    GameObject* arch = track->FindChild("FinishArch");
    GameObject* finish = track->FindChild("Finish");
    ASSERT_NE(arch, nullptr);
    ASSERT_NE(finish, nullptr);
    const FinishArch& look = *arch->GetComponent<FinishArch>();
    EXPECT_NEAR(glm::distance(arch->transform().position(), frame.At(data.finish.offset, 0.0f)), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(finish->transform().position(), arch->transform().position()), 15.0f, 1e-2f);
    for (const GameObject* post : {look.leftPost.Get(), look.rightPost.Get()}) {
      const Vector3 across = post->transform().position() - arch->transform().position();
      EXPECT_GT(std::abs(glm::dot(across, frame.right)), 0.5f * frame.width + 2.0f);
      EXPECT_NEAR(post->transform().localScale().y, 16.0f + look.bannerHeight, 1e-4f);
    }
    const platform::Transform& banner = look.banner->transform();
    EXPECT_NEAR(banner.localPosition().y - 0.5f * look.bannerHeight, 16.0f, 1e-4f);
    EXPECT_FLOAT_EQ(look.span, frame.width + 5.0f);
    const auto& chequers = look.banner->GetComponent<platform::MeshRenderer>()->Mesh();
    ASSERT_NE(chequers, nullptr);
    EXPECT_GT(chequers->TriangleCount(), 100u);
  }
}

}  // namespace
}  // namespace velkor::testing
