/*
 * Takes button bindings written as JSON through the whole path from template file to click. A
 * helper writes a small content folder around one binding, starts an engine on it, loads and
 * instantiates the template and submits the button. It returns either the messages the log
 * component received or the loader's error, and the two tests are tables of bindings checked
 * against one or the other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/data_error.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace velkor::testing {
namespace {

// A template "Bound" holding a message log on "Log" and a button on "Button" whose
// click has the given binding.
struct Loaded {
  std::string error;                  // empty when the file loaded
  std::vector<std::string> received;  // by the log, for one click
};

Loaded LoadButtonBoundTo(const std::string& binding) {
  // The process id keeps test programs that run at the same time out of each other's folder.
  const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                        ("velkor_bindings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(content / "templates");
  // Overwriting lets the copy succeed even if an earlier run left the folder behind.
  std::filesystem::copy_file(VELKOR_TEST_DATA_DIR "/content/project.json",
                             content / "project.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the engine reads it. The button is the third child, which is why the expected errors
  // point at /children/2.
  std::ofstream(content / "templates" / "Bound.json") << R"({"name": "Root", "children": [
      {"name": "Log", "components": [{"type": "MessageLog"}]},
      {"name": "Empty"},
      {"name": "Button", "components": [{"type": "Button", "onClick": [)"
                                                      << binding << "]}]}]}";
  Loaded loaded;
  {
    // The engine lives in an inner block so that it is gone before its content folder is removed.
    platform::Engine engine({.contentDir = content});
    platform::RegisterUiComponents(engine.world().registry());
    // The log component belongs to the tests, so it is registered apart from the user interface
    // components, and before the template that names it is loaded.
    engine.world().registry().Register<MessageLog>();
    try {
      const platform::TemplateRef bound = platform::Resources::Get().LoadTemplate("Bound");
      platform::GameObject& copy = platform::Instantiate(*bound);
      copy.FindChild("Button")->GetComponent<platform::Button>()->Submit();
      // Copied out here, since the component goes away with the engine.
      loaded.received = copy.FindChild("Log")->GetComponent<MessageLog>()->received;
    } catch (const platform::DataError& error) {
      loaded.error = error.what();
      // Cuts the file path and the two separator characters after it, so that the text starts at
      // the JSON location, such as /children/2/components/0. This relies on the message beginning
      // with exactly that path.
      loaded.error.erase(0, (content / "templates" / "Bound.json").string().size() + 2);
    }
  }
  std::filesystem::remove_all(content);
  return loaded;
}

TEST(UiBindingTest, ABindingCallsTheNamedMethodWithItsArgument) {
  struct Case {
    const char* binding;
    std::vector<std::string> received;
  };
  // Scale takes 2 as well as 0.5, so a whole number is fine where a fraction is allowed. With a
  // null target the method name is not checked, and the click calls nothing.
  const Case cases[] = {
      {R"({"target": {"ref": "Log"}, "method": "Ping"})", {"Ping"}},
      {R"({"target": {"ref": "Log"}, "method": "Count", "argument": 3})", {"Count:3"}},
      {R"({"target": {"ref": "Log"}, "method": "Scale", "argument": 0.5})", {"Scale:0.5"}},
      {R"({"target": {"ref": "Log"}, "method": "Scale", "argument": 2})", {"Scale:2"}},
      {R"({"target": {"ref": "Log"}, "method": "Mute", "argument": true})", {"Mute:true"}},
      {R"({"target": {"ref": "Log"}, "method": "Say", "argument": "hi"})", {"Say:hi"}},
      {R"({"target": null, "method": "Anything"})", {}},
  };
  for (const Case& c : cases) {
    const Loaded loaded = LoadButtonBoundTo(c.binding);
    EXPECT_EQ(loaded.error, "") << c.binding;
    EXPECT_EQ(loaded.received, c.received) << c.binding;
  }
}

TEST(UiBindingTest, TheLoaderRefusesABindingToAMissingMethodOrWithTheWrongArgument) {
  struct Case {
    const char* binding;
    const char* error;
  };
  // Each message ends its location in the part at fault: a name that no component of the target
  // declares is reported at method, a missing, extra or mistyped value at argument. The Empty row
  // shows that the search stays on the target object, although Log does have a Ping.
  const Case cases[] = {
      {R"({"target": {"ref": "Log"}, "method": "Pingg"})",
       "/children/2/components/0/onClick/0/method: expected a method of a component of "
       "\"Log\", none declares \"Pingg\""},
      {R"({"target": {"ref": "Empty"}, "method": "Ping"})",
       "/children/2/components/0/onClick/0/method: expected a method of a component of "
       "\"Empty\", none declares \"Ping\""},
      {R"({"target": {"ref": "Log"}, "method": "Ping", "argument": 1})",
       "/children/2/components/0/onClick/0/argument: expected no argument, \"Ping\" takes none"},
      {R"({"target": {"ref": "Log"}, "method": "Count"})",
       "/children/2/components/0/onClick/0/argument: expected an integer, the argument of "
       "\"Count\""},
      {R"({"target": {"ref": "Log"}, "method": "Count", "argument": 1.5})",
       "/children/2/components/0/onClick/0/argument: expected an integer, the argument of "
       "\"Count\""},
      {R"({"target": {"ref": "Log"}, "method": "Mute", "argument": "yes"})",
       "/children/2/components/0/onClick/0/argument: expected true or false, the argument of "
       "\"Mute\""},
      {R"({"target": {"ref": "Log"}, "method": "Say", "argument": [1]})",
       "/children/2/components/0/onClick/0/argument: expected a number, true or false, or a "
       "string"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadButtonBoundTo(c.binding).error, c.error) << c.binding;
}

}  // namespace
}  // namespace velkor::testing
