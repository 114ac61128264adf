/*
 * Loads the Gallery scene once per test and compares where its name labels lie on the canvas with
 * where the main camera shows the objects they name. The fixture's constructor sorts the scene's
 * root objects into labels and shown objects. The first test then pairs them through each label's
 * target and projects object positions with its own camera arithmetic, so the labels are not
 * judged by their own placement code. The second test moves and turns the camera, stepping a frame
 * each time before it reads the labels again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "ui/world_label.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The Gallery scene of the game's data, seen from its camera (where the viewer's
// free camera starts), in a 1280 × 720 window.
class GalleryLabelsTest : public GameFixture {
 protected:
  // The screen size is set before the frames are stepped, so the labels are placed for 1280 × 720
  // when a test first reads them. A new root object counts as shown, and so needs a label, unless
  // it is named Camera or Floor.
  GalleryLabelsTest() {
    Start("Gallery");
    router().SetScreenSize({1280.0f, 720.0f});
    StepFrames(2);
    for (const auto& root : world().scenes().ActiveScene().rootObjects()) {
      if (root->name() == "Labels") {
        for (int i = 0; i < root->childCount(); ++i) labels_.push_back(root->GetChild(i).GetComponent<WorldLabel>());
      } else if (root->name() != "Camera" && root->name() != "Floor") {
        shown_.push_back(root.get());
      }
    }
  }

  // Where the main camera shows a point on the canvas, in canvas units, y up.
  static Vector2 Seen(Vector3 point, const platform::Canvas& canvas) {
    // A perspective projection worked by hand, for points in front of the camera only, since the
    // depth local.z divides. With a 90 degree vertical field of view the tangent is 1, so a point
    // 5 up at depth 10 lands at 0.5 + 0.5 × 5 / 10 = 0.75 of the canvas height. Across, the
    // tangent is widened by the aspect ratio.
    const platform::Camera& camera = *platform::Camera::Main();
    const Vector3 local = camera.transform().InverseTransformPoint(point);
    const float tangent = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const Vector2 size = canvas.rootRect().size;
    return {size.x * (0.5f + 0.5f * local.x / (local.z * tangent * size.x / size.y)),
            size.y * (0.5f + 0.5f * local.y / (local.z * tangent))};
  }

  std::vector<WorldLabel*> labels_;
  std::vector<GameObject*> shown_;  // every object the gallery shows
};

TEST_F(GalleryLabelsTest, EachObjectHasItsOwnNameUnderItAndNoTwoNamesOverlap) {
  ASSERT_GE(shown_.size(), 16u);
  std::map<const GameObject*, const WorldLabel*> labelOf;
  for (const WorldLabel* label : labels_) {
    ASSERT_NE(label, nullptr);
    // emplace refuses a key it already holds, so a second label with the same target fails here.
    EXPECT_TRUE(labelOf.emplace(label->target.Get(), label).second) << label->gameObject().name() << " names an object twice";
  }
  std::set<std::string> names;
  std::vector<platform::UiRect> rects;
  for (const GameObject* object : shown_) {
    SCOPED_TRACE(object->name());
    // This has to stop the test, because labelOf[object] would insert a null label for a missing
    // object and the next line would dereference it.
    ASSERT_EQ(labelOf.count(object), 1u);
    const GameObject& label = labelOf[object]->gameObject();
    const auto& text = *label.GetComponent<platform::Text>();
    EXPECT_TRUE(text.isActiveAndEnabled());
    EXPECT_TRUE(names.insert(text.text).second) << text.text;
    EXPECT_GE(text.fontSize, 22.0f);  // 15 pixels or more at 720 lines
    const auto& rect = *label.GetComponent<platform::RectTransform>();
    const platform::UiRect box = rect.Rect();
    const Vector2 at = Seen(object->transform().position(), *rect.canvas());
    EXPECT_LE(box.max().y, at.y);                    // under the object
    EXPECT_NEAR(box.center().x, at.x, 30.0f);         // and centred on it
    EXPECT_GE(box.min.x, 0.0f);
    EXPECT_LE(box.max().x, rect.canvas()->rootRect().size.x);
    for (const platform::UiRect& other : rects) {
      // Two boxes are apart when a gap or a shared edge separates them on either axis: spans 100
      // to 200 and 200 to 300 do not overlap.
      const bool apart = box.max().x <= other.min.x || other.max().x <= box.min.x || box.max().y <= other.min.y ||
                         other.max().y <= box.min.y;
      EXPECT_TRUE(apart) << text.text << " overlaps another name";
    }
    // Added only after the comparison, so a box never meets itself and each pair is compared once.
    rects.push_back(box);
  }
  // The names a newcomer tells apart first.
  const std::map<std::string, std::string> expected{
      {"Coin", "Coin"}, {"SpeedUp", "Speed-up"}, {"Checkpoint", "Checkpoint"}, {"BoosterPad", "Booster pad"}};
  for (const auto& [object, name] : expected) {
    EXPECT_EQ(labelOf[&Object(object)]->gameObject().GetComponent<platform::Text>()->text, name);
  }
}

TEST_F(GalleryLabelsTest, TheNamesFollowTheCameraAndHideBehindIt) {
  const platform::RectTransform& first = *labels_.front()->gameObject().GetComponent<platform::RectTransform>();
  const Vector2 before = first.Rect().center();
  platform::Transform& camera = platform::Camera::Main()->transform();
  camera.SetPosition(camera.position() + Vector3(5.0f, 0.0f, 0.0f));
  StepFrames(1);
  // The camera went 5 along x, so the name must slide the other way on the canvas, by more than 20
  // units.
  EXPECT_LT(first.Rect().center().x, before.x - 20.0f);
  camera.Rotate({0.0f, 180.0f, 0.0f});
  StepFrames(1);
  for (const WorldLabel* label : labels_) {
    EXPECT_FALSE(label->gameObject().GetComponent<platform::Text>()->isActiveAndEnabled()) << label->gameObject().name();
  }
}

}  // namespace
}  // namespace velkor::testing
