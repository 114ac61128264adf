/*
 * Checks how references marked Required but left empty are found, in an instantiated template, in
 * a loaded scene, and while a template file is being read. The tests write JSON files into a
 * temporary folder, start an engine over it with two probe components registered, and load the
 * files. What the check returns is flattened to lines of text, so a mismatch shows the object and
 * the field. Files have to be written before the load that reads them.
 */
#include "platform/scene/wiring_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/data_error.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "platform/storage/temp_folder.h"

namespace velkor::testing {
namespace {

using platform::Ref;

// "object: Component.field" for each reference the check lists.
std::vector<std::string> Unwired(const std::vector<platform::UnwiredReference>& found) {
  std::vector<std::string> lines;
  for (const auto& [object, component, field] : found) lines.push_back(object + ": " + component + "." + field);
  return lines;
}

// An element with fields of its own: an empty holder is reported by its path through the list, as
// "slots/1/holder" for the second slot.
struct Slot {
  Ref<platform::GameObject> holder;

  template <class V>
  void Fields(V& v) {
    v("holder", holder, platform::Required);
  }
};

// Required references of every kind, and one optional one.
class Wired : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::Wired";

  Ref<platform::GameObject> target;
  Ref<platform::GameObject> spare;
  std::vector<Ref<platform::GameObject>> targets;
  platform::TemplateRef spawn;
  std::vector<Slot> slots;

  template <class V>
  void Fields(V& v) {
    v("target", target, platform::Required);
    // Not marked Required, so leaving it empty is not reported.
    v("spare", spare);
    v("targets", targets, platform::Required);
    v("spawn", spawn, platform::Required);
    // The list itself may be empty; what is required is the holder inside an element.
    v("slots", slots);
  }
};

// The same, wired by its own file or refused at load.
class WiredAtLoad : public Wired {
 public:
  // Hides the inherited name, so that files can tell the two classes apart; they use its last
  // part, "WiredAtLoad".
  static constexpr std::string_view TypeName = "velkor::testing::WiredAtLoad";
  // Turns an empty required reference from an entry in the check's list into a DataError when the
  // template is loaded.
  static constexpr bool RequiredAtLoad = true;
};

// An engine over a content folder of files the test writes.
class WiringCheckTest : public ::testing::Test {
 protected:
  WiringCheckTest() {
    std::filesystem::create_directories(folder_.Path() / "templates");
    std::filesystem::create_directories(folder_.Path() / "scenes");
    std::filesystem::copy_file(VELKOR_TEST_DATA_DIR "/content/project.json",
                               folder_.Path() / "project.json");
    // The template that the spawn fields in these files name.
    Write("templates/Part", R"({"name": "Part"})");
  }

  void Write(const std::string& name, const std::string& json) {
    std::ofstream(folder_.Path() / (name + ".json")) << json;
  }

  platform::Engine& Start() {
    // Without this the new engine would be built while the old one still lived, as the assignment
    // destroys the old one last.
    engine_.reset();  // one world at a time
    engine_ = std::make_unique<platform::Engine>(platform::WorldSettings{.contentDir = folder_.Path()});
    // The registry belongs to the engine's world, so a new engine needs both classes registered
    // again before it loads files that name them.
    engine_->world().registry().Register<Wired>();
    engine_->world().registry().Register<WiredAtLoad>();
    return *engine_;
  }

  // Declared before the engine, so it is destroyed after it and the content folder outlasts the
  // engine reading it.
  platform::TempFolder folder_;
  std::unique_ptr<platform::Engine> engine_;
};

// Fills target, targets and spawn, the required fields of Wired that are not inside a slot.
constexpr const char* kWired = R"("target": {"ref": ""}, "targets": [{"ref": ""}], "spawn": {"template": "Part"})";

TEST_F(WiringCheckTest, ListsEachRequiredReferenceLeftEmpty) {
  struct Case {
    const char* fields;  // of the Wired component on the child "Arm"
    std::vector<std::string> unwired;
  };
  // A field left out and one set to null both count as empty. A list without elements is reported
  // under its own name, a null element by its index: the second of two gives "targets/1". The
  // expected names follow the order in which Fields visits them.
  const Case cases[] = {
      {kWired, {}},
      {R"("targets": [{"ref": ""}], "spawn": {"template": "Part"})", {"target"}},
      {R"("target": {"ref": ""}, "spawn": {"template": "Part"})", {"targets"}},
      {R"("target": {"ref": ""}, "targets": [{"ref": ""}, null], "spawn": null)", {"targets/1", "spawn"}},
      {R"("target": {"ref": ""}, "targets": [{"ref": ""}], "spawn": {"template": "Part"},
          "slots": [{"holder": {"ref": ""}}, {"holder": null}])",
       {"slots/1/holder"}},
      {"", {"target", "targets", "spawn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The text before the fields ends in a comma, so a case without fields needs some member to
    // keep the JSON valid; the optional spare adds nothing to the expected list.
    Write("templates/Rig", std::string(R"({"name": "Rig", "children": [{"name": "Arm", "components": [{"type": "Wired", )") +
                               (*c.fields != '\0' ? c.fields : R"("spare": null)") + "}]}]}");
    Start();
    const platform::GameObject& rig = platform::Instantiate(*platform::Resources::Get().LoadTemplate("Rig"));
    std::vector<std::string> expected;
    for (const std::string& field : c.unwired) expected.push_back("Rig/Arm: Wired." + field);
    EXPECT_EQ(Unwired(platform::FindUnwiredReferences(rig)), expected);
  }
}

TEST_F(WiringCheckTest, LooksIntoEveryRootOfALoadedSceneAndItsTemplateInstances) {
  Write("templates/Rig", R"({"name": "Rig", "children": [{"name": "Arm", "components": [{"type": "Wired"}]}]})");
  // Ready has its required fields filled and adds no line, so the three expected ones come from
  // the bare Wired on Arm, two levels below the root Hall.
  Write("scenes/Stage", R"({"objects": [
      {"name": "Ready", "components": [{"type": "Wired", "target": {"ref": "Hall"}, "targets": [{"ref": "Ready"}],
                                        "spawn": {"template": "Part"}}]},
      {"name": "Hall", "children": [{"template": "Rig"}]}]})");
  Start().world().scenes().LoadSceneNow("Stage");
  EXPECT_EQ(Unwired(platform::FindUnwiredReferences(engine_->world().scenes().ActiveScene())),
            (std::vector<std::string>{"Hall/Rig/Arm: Wired.target", "Hall/Rig/Arm: Wired.targets",
                                      "Hall/Rig/Arm: Wired.spawn"}));
}

TEST_F(WiringCheckTest, AClassThatAsksForItRefusesAFileLeavingItsReferencesEmpty) {
  // The root's component is complete and the child's lacks both targets and spawn; the error names
  // the first of these, by its path within the file.
  Write("templates/Rig", std::string(R"({"name": "Rig", "components": [{"type": "WiredAtLoad", )") + kWired +
                             R"(}], "children": [{"name": "Arm", "components": [{"type": "WiredAtLoad", "target": {"ref": ""}}]}]})");
  Start();
  try {
    platform::Resources::Get().LoadTemplate("Rig");
    ADD_FAILURE() << "loaded";
  } catch (const platform::DataError& error) {
    EXPECT_EQ(error.what(), (folder_.Path() / "templates" / "Rig.json").string() +
                                ": /children/0/components/0/targets: expected a reference, WiredAtLoad requires it");
  }

  // The same class loads once its required fields are filled, here from the rewritten file through
  // a new engine.
  Write("templates/Rig", std::string(R"({"name": "Rig", "components": [{"type": "WiredAtLoad", )") + kWired + "}]}");
  Start();
  EXPECT_NE(platform::Resources::Get().LoadTemplate("Rig"), nullptr);
}

}  // namespace
}  // namespace velkor::testing
