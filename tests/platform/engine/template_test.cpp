/*
 * Loads templates by name, instantiates them and checks the resulting object trees: field values,
 * references, placement and the order of component callbacks. The tests on EngineTest go through
 * Resources and watch Probe components, whose callbacks land in a journal. The parameterised test
 * works the other way round: it writes one faulty template into a private copy of the content
 * folder, starts its own engine there and compares the full text of the DataError. That folder has
 * to outlive the engine that reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/data_error.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Resources;

class TemplateTest : public EngineTest {};

// Two copies are made before anything is checked, so a reference that still pointed into the
// template or into the other copy would fail the comparison with objects looked up from the copy
// itself.
TEST_F(TemplateTest, CopiesCarryFieldsPlacementAndReferencesOfTheirOwnTree) {
  const platform::TemplateRef pair = Resources::Get().LoadTemplate("Pair");
  ASSERT_NE(pair, nullptr);
  GameObject& first = platform::Instantiate(*pair);
  // The explicit position takes the place of the template's own, which the first copy keeps and
  // shows as y = 2 below.
  GameObject& second = platform::Instantiate(*pair, nullptr, {0, 0, 50}, platform::QuaternionIdentity);

  for (GameObject* copy : {&first, &second}) {
    EXPECT_EQ(copy->name(), "Pair");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 9);
    Probe* root = copy->GetComponent<Probe>();
    Probe* hull = copy->FindChild("Body/Hull")->GetComponent<Probe>();
    EXPECT_EQ(root->count, 7);
    // The mask holds one bit per layer number: layers 9 and 18 give 512 + 262144 = 262656.
    EXPECT_EQ(root->mask.value, (1 << 9) | (1 << 18));
    EXPECT_EQ(root->partner.Get(), hull);
    EXPECT_EQ(root->target.Get(), copy);
    EXPECT_EQ(hull->target.Get(), copy->FindChild("Body"));
  }
  EXPECT_FLOAT_EQ(first.transform().position().y, 2.0f);
  EXPECT_FLOAT_EQ(second.transform().position().z, 50.0f);
  // The journal is read once for both copies: 2 copies × 2 probes × 2 callbacks = 8 entries. A
  // probe's Awake is followed directly by its OnEnable before the next probe wakes, the root comes
  // before its descendant, and loading the template added no entry.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"root:Awake", "root:OnEnable", "hull:Awake",
                                                     "hull:OnEnable", "root:Awake", "root:OnEnable",
                                                     "hull:Awake", "hull:OnEnable"}));
}

TEST_F(TemplateTest, NestedTemplateTakesOverridesAndKeepsItsReferences) {
  const platform::TemplateRef nested = Resources::Get().LoadTemplate("Nested");
  GameObject& copy = platform::Instantiate(*nested);
  GameObject* inner = copy.FindChild("Inner");
  // Stops here on null, because the lines below dereference inner.
  ASSERT_NE(inner, nullptr);
  Probe* innerProbe = inner->GetComponent<Probe>();
  EXPECT_EQ(innerProbe->label, "inner");
  EXPECT_EQ(innerProbe->count, 9);
  // Overriding values does not redirect references: the target still resolves to the root of the
  // inner instance, not to the outer object.
  EXPECT_EQ(innerProbe->target.Get(), inner);
  Probe* outer = copy.GetComponent<Probe>();
  ASSERT_EQ(outer->targets.size(), 2u);
  // References of the outer object can reach down into the nested instance as well as back to the
  // outer root.
  EXPECT_EQ(outer->targets[0].Get(), copy.FindChild("Inner/Body/Hull"));
  EXPECT_EQ(outer->targets[1].Get(), &copy);
}

// Three levels take part: the shelf holds a card's tree, and the card holds the badge's tree. The
// card alone gives the badge a count of 2, and the shelf turns it into 3, as the two counts
// checked in this test show.
TEST_F(TemplateTest, OverridesByPathReachDescendantsThroughNestedInstances) {
  GameObject& shelf = platform::Instantiate(*Resources::Get().LoadTemplate("Shelf"));
  GameObject* label = shelf.FindChild("Label");
  GameObject* badge = shelf.FindChild("Badge");
  GameObject* body = shelf.FindChild("Badge/Body");
  GameObject* hull = shelf.FindChild("Badge/Body/Hull");
  ASSERT_TRUE(label != nullptr && badge != nullptr && body != nullptr && hull != nullptr);

  EXPECT_EQ(shelf.GetComponent<Probe>()->label, "shelf");
  const Probe& price = *label->GetComponent<Probe>();
  EXPECT_EQ(price.label, "price");
  EXPECT_EQ(price.count, 1) << "fields the override leaves out keep the template's values";
  EXPECT_EQ(price.target.Get(), body) << "references are relative to the overriding file's root";
  const Probe& badgeProbe = *badge->GetComponent<Probe>();
  EXPECT_EQ(badgeProbe.label, "badge");
  EXPECT_EQ(badgeProbe.count, 3) << "the outer instance's override comes last";
  EXPECT_EQ(badgeProbe.partner.Get(), hull->GetComponent<Probe>()) << "the nested template's references stay";
  EXPECT_EQ(hull->GetComponent<Probe>()->count, 5);
  EXPECT_EQ(hull->GetComponent<Probe>()->target.Get(), body);
  // An override also covers the object's own active flag, not just component fields; the plain
  // card below still has this object active.
  EXPECT_FALSE(body->activeSelf());

  // Card is instantiated after Shelf, so values leaking from the shelf's overrides into the
  // template would show up here.
  GameObject& card = platform::Instantiate(*Resources::Get().LoadTemplate("Card"));
  EXPECT_EQ(card.FindChild("Label")->GetComponent<Probe>()->label, "label") << "the template itself is unchanged";
  EXPECT_EQ(card.FindChild("Badge")->GetComponent<Probe>()->count, 2);
  EXPECT_TRUE(card.FindChild("Badge/Body")->activeSelf());
}

TEST_F(TemplateTest, InactiveTemplateMakesInactiveCopiesThatWakeLater) {
  const platform::TemplateRef pair = Resources::Get().LoadTemplate("Pair");
  // Switches off the template itself, not a copy, so the flag has to be carried over with the rest
  // of the tree.
  pair->SetActive(false);
  GameObject& copy = platform::Instantiate(*pair);
  EXPECT_FALSE(copy.activeSelf());
  // Neither Awake nor OnEnable has run while the copy is inactive.
  EXPECT_TRUE(TakeJournal().empty());
  copy.SetActive(true);
  // Activation runs the postponed callbacks: two probes with Awake and OnEnable make 4 entries.
  EXPECT_EQ(TakeJournal().size(), 4u);
  // Puts the flag back, since it was changed on the loaded template object and not on the copy.
  pair->SetActive(true);
}

TEST_F(TemplateTest, ResourcePathsFindTemplatesOrNothing) {
  EXPECT_NE(Resources::Get().Load("Prefabs/EmptyResource/EmptyResource"), nullptr);
  // An unknown path gives null and no exception, whereas LoadTemplate reports a faulty file by
  // throwing DataError.
  EXPECT_EQ(Resources::Get().Load("Prefabs/Nothing/Nothing"), nullptr);
  // Pair exists as a template, as the tests above show, yet a path that climbs with ".." does not
  // reach it through Load.
  EXPECT_EQ(Resources::Get().Load("../templates/Pair"), nullptr);
}

// Each case is one template file; loading it must fail with this message.
struct BadData {
  // Becomes the suffix of the test's name through the lambda at the end, so it must be unique and
  // made of letters and digits.
  const char* name;
  // Written to Bad.json unchanged; it need not be valid JSON.
  const char* json;
  // Starts with the JSON path; the test puts the file's path and ": " in front before comparing.
  const char* message;
};

class BadDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(BadDataTest, NamesFileJsonPathAndWhatWasExpected) {
  // The process id keeps test processes that run side by side out of each other's folder.
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("velkor_bad_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(content);
  // The full content is copied because cases build on it: some use Pair as their base, others
  // depend on the layers and tags in project.json. With overwrite_existing, a folder left over
  // under the same name is filled again instead of making the copy throw.
  std::filesystem::copy(VELKOR_TEST_DATA_DIR "/content", content,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the engine reads it.
  std::ofstream(content / "templates" / "Bad.json") << GetParam().json;
  {
    // The surrounding block ends the engine's life before remove_all deletes the folder under it.
    platform::Engine engine({.contentDir = content});
    // Needed by the cases that use "Probe": without it they would stop at an unknown type and not
    // reach the fault they are about.
    engine.world().registry().Register<Probe>();
    try {
      Resources::Get().LoadTemplate("Bad");
      // Not fatal, so the folder is still removed afterwards.
      ADD_FAILURE() << "loaded";
    } catch (const platform::DataError& error) {
      // One side is a std::string, so this compares the text and not the pointers.
      EXPECT_EQ(error.what(), (content / "templates" / "Bad.json").string() + ": " + GetParam().message);
    }
  }
  std::filesystem::remove_all(content);
}

// Paths count array elements from 0 and go as deep as the fault: in the mask ["Coin", "Water"] the
// second entry is wrong, hence /components/0/mask/1. The value 32 is the first one past the
// allowed 0 … 31. In "fields", a key without "./" is read as a component name, so "Body" is
// refused although Pair has a child of that name; "./Body" addresses the child. The key goes into
// the path as written, giving /fields/./Body/Probe.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadDataTest,
    ::testing::Values(
        BadData{"BrokenJson", "{", "/: not valid JSON (byte 2): expected a JSON document"},
        BadData{"NotAnObject", "[]", "/: expected an object"},
        BadData{"UnknownType", R"({"components": [{"type": "Rocket"}]})",
                "/components/0/type: expected a component type, \"Rocket\" is unknown"},
        BadData{"WrongFieldType", R"({"components": [{"type": "Probe", "count": "many"}]})",
                "/components/0/count: expected an integer"},
        BadData{"ShortVector", R"({"components": [{"type": "Probe", "offset": [1, 2]}]})",
                "/components/0/offset: expected [x, y, z]"},
        BadData{"UnknownField", R"({"components": [{"type": "Probe", "colour": 3}]})",
                "/components/0/colour: unknown field"},
        BadData{"DanglingReference", R"({"components": [{"type": "Probe", "target": {"ref": "Nowhere"}}]})",
                "/components/0/target: reference \"Nowhere\" names no object"},
        BadData{"ReferenceWithoutComponent", R"({"children": [{"name": "X"}], "components": [{"type": "Probe", "partner": {"ref": "X"}}]})",
                "/components/0/partner: object \"X\" has no component of the referenced type"},
        BadData{"MaskNotAnArray", R"({"components": [{"type": "Probe", "mask": "Coin"}]})",
                "/components/0/mask: expected an array of layer names"},
        BadData{"UnknownMaskLayer", R"({"components": [{"type": "Probe", "mask": ["Coin", "Water"]}]})",
                "/components/0/mask/1: expected a layer named in project.json, not \"Water\""},
        BadData{"MaskLayerOutOfRange", R"({"components": [{"type": "Probe", "mask": [32]}]})",
                "/components/0/mask/0: expected a layer name or number 0 … 31"},
        BadData{"UnknownTag", R"({"tag": "Enemy"})", "/tag: expected a tag listed in project.json, not \"Enemy\""},
        BadData{"UnknownLayerName", R"({"layer": "Water"})", "/layer: expected a layer named in project.json, not \"Water\""},
        BadData{"LayerOutOfRange", R"({"layer": 40})", "/layer: expected a layer name or number 0 … 31"},
        BadData{"MissingTemplate", R"({"children": [{"template": "Missing"}]})",
                "/children/0/template: expected a template name, no template \"Missing\""},
        BadData{"TemplateContainsItself", R"({"children": [{"template": "Bad"}]})",
                "/: expected a template that does not contain itself"},
        BadData{"UnknownNodeKey", R"({"position": [0, 0, 0], "speed": 2})", "/speed: unknown field"},
        BadData{"OverrideOfAComponentTheRootLacks", R"({"template": "Pair", "fields": {"Body": {"Probe": {}}}})",
                "/fields/Body: expected a component the object has or \"./\" and a descendant's path, \"Pair\" has no \"Body\""},
        BadData{"OverridePathNamesNoDescendant", R"({"template": "Pair", "fields": {"./Body/Hul": {"Probe": {}}}})",
                "/fields/./Body/Hul: expected the path of a descendant of the instance, \"Body/Hul\" names none"},
        BadData{"OverrideOfAComponentTheDescendantLacks", R"({"template": "Pair", "fields": {"./Body": {"Probe": {}}}})",
                "/fields/./Body/Probe: expected a component the object has, \"Body\" has no \"Probe\""},
        BadData{"OverrideOfADescendantsField", R"({"template": "Pair", "fields": {"./Body/Hull": {"Probe": {"count": "x"}}}})",
                "/fields/./Body/Hull/Probe/count: expected an integer"},
        BadData{"OverrideOfADescendantsFlag", R"({"template": "Pair", "fields": {"./Body": {"active": 1}}})",
                "/fields/./Body/active: expected true or false"}),
    [](const ::testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkor::testing
