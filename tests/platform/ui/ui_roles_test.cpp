/*
 * Checks the UI roles reported for component classes and the search for an object's first
 * component with a given role. A table pairs the fixture's canvas and components added to one
 * object with their expected flags, and two passes over it compare them.
 */
#include "platform/ui/ui_roles.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace velkor::testing {
namespace {

using platform::UiRoles;
using UiRolesTest = UiTest;

// Compares flag by flag, so a role added to UiRoles must be added here too, or a difference in it
// goes unnoticed.
bool Same(const UiRoles& a, const UiRoles& b) {
  return a.rectTransform == b.rectTransform && a.canvas == b.canvas && a.graphic == b.graphic &&
         a.selectable == b.selectable && a.layoutGroup == b.layoutGroup;
}

// Each class gets the roles of its own bases, whatever class was asked about before
// (the roles are kept per class, so a mix-up of classes shows as wrong roles).
TEST_F(UiRolesTest, EachComponentClassHasTheRolesOfItsBases) {
  platform::GameObject& object = platform::GameObject::Create("Mixed", canvasObject_);
  const struct {
    const char* name;
    const platform::Component* component;
    UiRoles expected;
  } cases[] = {
      {"the canvas", canvas_, {.canvas = true}},
      {"a rectangle", &object.AddComponent<platform::RectTransform>(), {.rectTransform = true}},
      {"an image", &object.AddComponent<platform::Image>(), {.graphic = true}},
      {"a text", &object.AddComponent<platform::Text>(), {.graphic = true}},
      {"a button", &object.AddComponent<platform::Button>(), {.selectable = true}},
      {"a grid", &object.AddComponent<platform::GridLayoutGroup>(), {.layoutGroup = true}},
      {"anything else", &object.AddComponent<MessageLog>(), {}},
  };
  // By the second pass every class has been asked about, so the answers must hold up after all the
  // others.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(Same(platform::UiRolesOf(*c.component), c.expected));
    }
  }
  // Image and text are both graphics; the image wins because the braced list adds it first. The
  // canvas sits on the parent object, so the next search must find nothing.
  EXPECT_EQ(platform::FirstWithRole(object, &UiRoles::graphic), cases[2].component);
  EXPECT_EQ(platform::FirstWithRole(object, &UiRoles::canvas), nullptr);
}

}  // namespace
}  // namespace velkor::testing
