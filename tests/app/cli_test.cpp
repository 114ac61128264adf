/*
 * Runs the program with many command lines and judges it by what a user can see: exit code,
 * standard output, standard error and the files it leaves. Scripted inputs, edited content and
 * traces live under `scratch`, and the results are read back as text lines, CSV fields or JSON.
 * The tests go from a plain level run through scripted input, the autopilot, repeatability and
 * menu sessions to the refusal of bad arguments and misspelt data. Runs that must not influence
 * each other get a new data folder each, while tests that follow the save hand one folder to
 * several runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/program_test.h"

namespace velkor::testing {
namespace {

using CliTest = ProgramTest;

// A headless run of a level prints one JSON line of its summary and nothing else; the
// trace has a row per physics step under the fixed header.
TEST_F(CliTest, AHeadlessLevelRunPrintsOneSummaryLineAndATraceRowPerStep) {
  const fs::path trace = scratch.Path() / "trace.csv";
  const Outcome run = Velkor("--headless --level 0 --play --seconds 5 --trace " + trace.string() + " --data-dir " +
                         FreshDataDir());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> out = Lines(run.out);
  // Asserted, since out[0] is read next; any extra line on standard output fails here too.
  ASSERT_EQ(out.size(), 1u);
  const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(out[0]);
  std::vector<std::string> keys;
  // ordered_json keeps the keys as printed, so the comparison also fixes their order.
  for (const auto& [key, value] : summary.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "result", "score", "timePlay", "coins", "bestScore",
                                            "multiplier", "steps"}));
  EXPECT_EQ(summary["level"], 0);
  EXPECT_EQ(summary["result"], "timeout");
  EXPECT_EQ(summary["timePlay"], 5);  // 0:1 at the start, one tick a second

  const std::vector<std::string> rows = Lines(ReadFile(trace));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0],
            "step,time,state,x,y,z,yaw,currentForwardForce,ForwardForce,CurrentBoost,slideBrake,slideAngle,"
            "isOnGround,currentFall,isBoosting,rolling,horizontalInput,driftInput,currentScore,currScoreMultiple,"
            "timePlay,coins");
  // The header is the one row that is no step.
  EXPECT_EQ(static_cast<int>(rows.size()) - 1, summary["steps"].get<int>());
  // The search starts past the comma after the one-digit step number, so it finds the one after
  // the time: step 1 is stamped 0.02 s, which makes 50 steps a second.
  EXPECT_EQ(rows[1].substr(0, rows[1].find(',', 2)), "1,0.0200");
  // Still in play at the last step: the time limit ended the run, as the result says.
  EXPECT_NE(rows.back().find(",InGame,"), std::string::npos);
}

// A scripted timeline steers the run through the on-screen pad's virtual buttons, as
// fingers do: the right button alone heads for 0.3, both buttons for -0.3 (left wins).
TEST_F(CliTest, ATimelineHoldingThePadButtonsSteersTheRun) {
  const fs::path timeline = scratch.Path() / "pad.json";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program opens it.
  std::ofstream(timeline) << R"({"entries": [{"time": 0, "buttons": ["MobileRightPad"]},
                                            {"time": 2.5, "buttons": ["MobileLeftPad", "MobileRightPad"]}]})";
  const fs::path trace = scratch.Path() / "trace.csv";
  const Outcome run = Velkor("--headless --level 0 --play --seconds 4 --input " + timeline.string() + " --trace " +
                             trace.string() + " --data-dir " + FreshDataDir());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> steering;
  for (const std::string& row : Lines(ReadFile(trace))) {
    std::istringstream fields(row);
    std::string field;
    // horizontalInput is the 17th column of the header, so after 17 reads `field` holds it.
    for (int column = 0; column < 17; ++column) std::getline(fields, field, ',');
    steering.push_back(field);  // horizontalInput
  }
  // Guards the index 100 below; 4 s at 0.02 s a step come to about 200 rows.
  ASSERT_GT(steering.size(), 150u);
  EXPECT_EQ(steering[0], "horizontalInput");
  EXPECT_NE(std::find(steering.begin(), steering.end(), "0.3000"), steering.end());
  // Row 0 is the header, so row 100 is step 100, at 100 x 0.02 s. That is before the second entry
  // at 2.5 s, while the right button is held alone.
  EXPECT_EQ(steering[100], "0.3000");  // 2 s
  EXPECT_EQ(steering.back(), "-0.3000");
  // Starts at 1 because the header is no number and std::stof would throw on it. The bound also
  // covers the steps on the way from 0.3 to -0.3.
  for (std::size_t row = 1; row < steering.size(); ++row) EXPECT_LE(std::abs(std::stof(steering[row])), 0.3f);
}

// --autopilot takes a mode or none: with none (followed by another option or not) it is
// the full robot, which rolls over Level0's first gap (31 s in); the basic robot never
// drifts or rolls and the drift robot never rolls. Each run is byte for byte its own.
TEST_F(CliTest, TheAutopilotTakesAModeOrNoneAndPressesOnlyWhatItAllows) {
  struct Column {
    std::vector<std::string> rolling;
    std::vector<std::string> drift;
  };
  // Flies one run and returns its whole trace with two columns cut out. `last` puts the autopilot
  // option at the end of the command line, otherwise it stands before --headless, so a bare
  // --autopilot is tried with nothing after it and with another option after it. The 40 s take the
  // run past the gap at 31 s. The runs share one trace file, so each is read before the next
  // starts. The checks are EXPECT because a failed ASSERT returns no value, which a lambda with a
  // result cannot do.
  const auto fly = [this](const std::string& autopilot, bool last) {
    const fs::path trace = scratch.Path() / "robot.csv";
    const std::string options = "--headless --level 0 --play --seconds 40 --trace " + trace.string() + " --data-dir " +
                                FreshDataDir();
    const Outcome run = Velkor(last ? options + " " + autopilot : autopilot + " " + options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Column columns;
    for (const std::string& row : Lines(ReadFile(trace))) {
      std::istringstream fields(row);
      std::string field;
      for (int column = 0; column < 18; ++column) {
        std::getline(fields, field, ',');
        // Counted from 0, rolling is column 15 and driftInput column 17, the last one read, which
        // is still in `field` after the loop.
        if (column == 15) columns.rolling.push_back(field);
      }
      columns.drift.push_back(field);
    }
    return std::pair{ReadFile(trace), columns};
  };
  const auto [full, fullColumns] = fly("--autopilot full", true);
  // Comparing whole traces shows both that the bare option means full and that a repeated flight
  // gives the same bytes.
  EXPECT_EQ(fly("--autopilot", false).first, full);
  EXPECT_EQ(fly("--autopilot", true).first, full);
  // The first row is the header, so these two lines prove that the right columns were cut out.
  EXPECT_EQ(fullColumns.rolling[0], "rolling");
  EXPECT_EQ(fullColumns.drift[0], "driftInput");
  EXPECT_NE(std::find(fullColumns.rolling.begin(), fullColumns.rolling.end(), "1"), fullColumns.rolling.end());
  const auto [basic, basicColumns] = fly("--autopilot basic", true);
  EXPECT_NE(basic, full);
  EXPECT_EQ(std::count(basicColumns.rolling.begin(), basicColumns.rolling.end(), "1"), 0);
  EXPECT_EQ(std::count(basicColumns.drift.begin(), basicColumns.drift.end(), "1"), 0);
  // Only rolling is counted here, as this robot may drift.
  const auto [drift, driftColumns] = fly("--autopilot drift", false);
  EXPECT_EQ(std::count(driftColumns.rolling.begin(), driftColumns.rolling.end(), "1"), 0);
}

// The same arguments give the same bytes.
TEST_F(CliTest, TwoRunsWithTheSameArgumentsAreByteIdentical) {
  std::string outputs[2];
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path trace = scratch.Path() / ("trace" + std::to_string(i) + ".csv");
    // Each run gets its own data folder, so nothing the first one saves can reach the second.
    const Outcome run = Velkor("--headless --level 0 --play --seconds 8 --seed 7 --trace " + trace.string() +
                           " --data-dir " + FreshDataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    outputs[i] = run.out;
    traces[i] = ReadFile(trace);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  // Compared as a bool, so a failure does not print two whole traces.
  EXPECT_TRUE(traces[0] == traces[1]) << "the traces differ";
}

// A scripted session without a level plays for --seconds of the player's clock, its
// clicks pressing the menu as a player would: the pick and a control type reach the
// saved progress.
TEST_F(CliTest, AHeadlessSessionClicksThroughTheMenuForItsSeconds) {
  const fs::path session = scratch.Path() / "session.json";
  std::ofstream(session) << R"({"entries": [{"time": 0.2, "click": "Ocean"}, {"time": 0.5, "click": "Settings"},
                                            {"time": 0.8, "click": "Tilt"}]})";
  const std::string data = FreshDataDir();
  // The last click comes at 0.8 s, so a 1.5 s session leaves it time to take effect and be saved.
  const Outcome run = Velkor("--headless --input " + session.string() + " --seconds 1.5 --data-dir " + data);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // Another run of the program reads the save back from the same folder; it must print JSON and
  // nothing else, or the parse throws.
  const nlohmann::json saved = nlohmann::json::parse(Velkor("save show --data-dir " + data).out);
  EXPECT_EQ(saved["gameState"]["typeControl"], 1);
  EXPECT_EQ(saved["prefs"]["newLevelNotif"], -1);
}

// Information lines reach stderr only with --verbose; the save commands print their
// result alone.
TEST_F(CliTest, InformationLinesAreShownOnlyWhenVerbose) {
  const std::string data = FreshDataDir();
  // This command and the next differ only in --verbose.
  EXPECT_EQ(Velkor("--headless --frames 3 --data-dir " + data).err, "");
  EXPECT_NE(Velkor("--headless --frames 3 --verbose --data-dir " + data).err.find("===========> OnApplicationLoaded\n"),
            std::string::npos);
  const Outcome restore = Velkor("save restore --data-dir " + data);
  EXPECT_EQ(restore.exitCode, 0);
  EXPECT_EQ(restore.err, "");
  EXPECT_EQ(Lines(restore.out).size(), 1u);
}

// Bad input is refused with one line on stderr and exit code 2, and the save file is
// left as it was.
TEST_F(CliTest, BadInputIsOneLineAndExit2WithTheSaveUntouched) {
  const fs::path content = scratch.Path() / "content";
  fs::copy(VELKOR_CONTENT_DIR, content, fs::copy_options::recursive);
  // Only the last case below uses this copy: its Level0 is well-formed JSON but holds no track.
  std::ofstream(content / "scenes" / "Level0.json") << R"({"objects": [{"name": "Nothing"}]})";
  const std::string data = FreshDataDir();
  // Creates the save file that each case is compared with, and leaves levels 1 and 2 locked, as
  // two of the cases need.
  ASSERT_EQ(Velkor("save reset --data-dir " + data).exitCode, 0);
  const std::string saved = ReadFile(fs::path(data) / "save.dat");

  struct Case {
    std::string arguments;
    std::string line;
  };
  // Several values sit just outside what is allowed: levels 3 and -1 around the range 0 to 2, and
  // 0 seconds where a positive number is due. The negative values are joined to their option with
  // `=`, yet the message reads as for the others. The `missing` folder is not created, so opening
  // a file in it fails. The last case has good options and fails on the scene's content, so its
  // line names the scene instead of an option.
  const Case cases[] = {
      {"--headless --level 3 --play", "velkor: --level 3: there is no such level (the levels are 0 to 2)"},
      {"--headless --level=-1 --play", "velkor: --level -1: there is no such level (the levels are 0 to 2)"},
      {"--headless --level 1 --play", "velkor: --level 1: the level is locked (complete level 0 first)"},
      {"--level 2", "velkor: --level 2: the level is locked (complete level 1 first)"},
      {"--headless --level 0 --play --seconds 0",
       "velkor: --seconds: expected a positive number of seconds, not 0 (see velkor --help)"},
      {"--headless --level 0 --play --seconds=-5",
       "velkor: --seconds: expected a positive number of seconds, not -5 (see velkor --help)"},
      {"--headless --play", "velkor: --play requires --level (see velkor --help)"},
      {"--level 0 --trace t.csv", "velkor: --trace requires --headless (see velkor --help)"},
      {"--headless --level 0 --frames 10",
       "velkor: --frames: a headless level run ends with the run or after --seconds"},
      {"--level 0 --audio-out run.wav", "velkor: --audio-out requires --headless (see velkor --help)"},
      {"--headless --level 0 --play --audio-out " + (scratch.Path() / "missing" / "run.wav").string(),
       "velkor: --audio-out " + (scratch.Path() / "missing" / "run.wav").string() +
           ": cannot write the file (No such file or directory)"},
      {"--headless --level 0 --record r.run", "velkor: --record requires --play (see velkor --help)"},
      {"--headless --level 0 --play --record " + (scratch.Path() / "missing" / "r.run").string(),
       "velkor: --record " + (scratch.Path() / "missing" / "r.run").string() +
           ": cannot write the file (No such file or directory)"},
      {"replay r.run --trace t.csv", "velkor: --trace requires --headless (see velkor --help)"},
      {"--headless --frames 10 --seconds 2", "velkor: --frames and --seconds: a headless run takes one of them"},
      {"--seconds 2", "velkor: --seconds requires --headless (see velkor --help)"},
      {"--headless --level 0 --play --autopilot bogus",
       "velkor: --autopilot: expected basic, drift or full, not \"bogus\" (see velkor --help)"},
      {"--headless --level 0 --play --content " + content.string(),
       "error: Level0: expected an object tagged \"Track\" with a Track component and its idlePosition and "
       "startingPosition markers; the level cannot be played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Velkor(c.arguments + " --data-dir " + data);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.line + "\n");
    // Checked after each case, so the first one to fail here is the one that changed the save.
    EXPECT_TRUE(ReadFile(fs::path(data) / "save.dat") == saved);
  }
}

// The names that the code and the data share are checked when the data loads: the
// pages the code shows and the ones menu buttons open, the virtual buttons that
// project.json binds and the pad holds, the cameras of the rig. A misspelt one stops
// the start with one line naming the file, before anything is saved.
TEST_F(CliTest, ANameTheDataMisspellsStopsTheStartNamingTheFile) {
  struct Edit {
    const char* file;
    const char* from;  // every occurrence
    const char* to;
  };
  struct Case {
    std::vector<Edit> edits;
    const char* line;  // after "velkor: " and the copied content's folder
  };
  // Each case breaks one link between names. The first renames the page in the template and in the
  // scene alike, so the data still agrees with itself and only the name the code asks for is gone.
  // The second includes the `pageToEnter` key in the search, so the button's target changes while
  // the page keeps its name. The last removes a camera together with the comma before it, which
  // keeps the JSON valid and leaves 4 of the 5 cameras.
  const Case cases[] = {
      {{{"templates/ui/groups/MainMenu.json", "PAGE_LEVELSELECT", "PAGE_LEVELS"},
        {"scenes/Main.json", "PAGE_LEVELSELECT", "PAGE_LEVELS"}},
       "/scenes/Main.json: GameController/Canvas/MainMenu/Pages: expected a page named \"PAGE_LEVELSELECT\""},
      {{{"templates/ui/groups/MainMenu.json", R"("pageToEnter": "PAGE_CONTROLS")", R"("pageToEnter": "PAGE_CONTROL")"}},
       "/scenes/Main.json: GameController/Canvas/MainMenu/Pages/PAGE_MAINMENU/Buttons/Controls: the menu button "
       "opens the page \"PAGE_CONTROL\", which the menu does not have"},
      {{{"project.json", R"({"name": "Drift",)", R"({"name": "Drfit",)"}},
       "/project.json: /input/buttons/2/name: \"Drfit\" is no button the game reads"},
      {{{"templates/ui/groups/DpadInput.json", R"("buttonName": "Drift")", R"("buttonName": "Drfit")"}},
       "/scenes/Main.json: GameController/Canvas/Hud/DpadInput/Drift: the pad button holds \"Drfit\", which is no "
       "button the game reads"},
      {{{"scenes/Main.json", R"("shortcut": "Pause")", R"("shortcut": "Paus")"}},
       "/scenes/Main.json: GameController/Canvas/Hud/Pause: the button's shortcut is \"Paus\", which is no button "
       "the game reads"},
      {{{"templates/ui/panels/SettingPanel.json", R"("action": "Drift")", R"("action": "Drfit")"}},
       "/templates/ui/panels/SettingPanel.json: /children/1/children/0/children/3/children/2/fields/BindingRow/action: "
       "expected an action the game binds (SteerLeft, SteerRight, Drift, Roll, Turn, Pause, Confirm, Back), not "
       "\"Drfit\""},
      {{{"templates/CameraRig.json", R"(,
        {
          "ref": "Cameras/RunStart"
        })", ""}},
       "/templates/CameraRig.json: /components/0/cameras: expected the 5 cameras the game asks for (chase, unused, "
       "touch-down, start, run start), not 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new copy for each case, so the edits of one do not reach the next.
    const fs::path content = scratch.Path() / "content";
    fs::remove_all(content);
    fs::copy(VELKOR_CONTENT_DIR, content, fs::copy_options::recursive);
    for (const Edit& edit : c.edits) {
      std::string text = ReadFile(content / edit.file);
      const std::string_view from = edit.from;
      // An edit that matches nothing would leave the data correct; stopping here names the file to
      // look at, instead of failing later for want of an error.
      ASSERT_NE(text.find(from), std::string::npos) << edit.file;
      // The search goes on one character after the start of the replacement. No `to` above
      // contains its `from`, so the loop ends; an empty `to` cuts the text out.
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        text.replace(at, from.size(), edit.to);
      }
      std::ofstream(content / edit.file) << text;
    }
    const std::string data = FreshDataDir();
    const Outcome run = Velkor("--headless --frames 1 --content " + content.string() + " --data-dir " + data);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "velkor: " + content.string() + c.line + "\n");
    // The data folder starts without a save, so one found here would come from the refused run.
    EXPECT_FALSE(fs::exists(fs::path(data) / "save.dat"));
  }
}

}  // namespace
}  // namespace velkor::testing
