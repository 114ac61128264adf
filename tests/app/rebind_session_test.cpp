/*
 * Starts the real program three times on one data folder: a scripted session changes a key binding
 * through the settings page, then two more runs each hold a single key and write a trace. Between
 * the processes, the binding can travel only through that folder. One column is cut out of each
 * trace, and the number of "1" entries in it decides whether the held key drifted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_test.h"

namespace velkor::testing {
namespace {

using RebindSessionTest = ProgramTest;

// The trace's drift column, one value a physics step.
std::vector<std::string> DriftColumn(const fs::path& trace) {
  const std::vector<std::string> rows = Lines(ReadFile(trace));
  std::vector<std::string> drift;
  // A missing or empty trace gives no rows, and front() below needs at least one.
  if (rows.empty()) return drift;
  std::vector<std::string> header;
  std::istringstream names(rows.front());
  for (std::string name; std::getline(names, name, ',');) header.push_back(name);
  const auto column = static_cast<std::size_t>(std::find(header.begin(), header.end(), "driftInput") - header.begin());
  for (std::size_t row = 1; row < rows.size(); ++row) {
    std::istringstream fields(rows[row]);
    std::string field;
    // Reads column + 1 fields and keeps the last: for column 2, the third field overwrites the
    // first two.
    for (std::size_t at = 0; at <= column; ++at) std::getline(fields, field, ',');
    drift.push_back(field);
  }
  return drift;
}

// A player's session rebinds drift's first key from W to E on the settings' Controls
// page; the game is started again on the same data folder, and in a run E drifts
// while W does not.
TEST_F(RebindSessionTest, DriftReboundToAnotherKeyDriftsWithItAfterARestartAndNotWithTheOld) {
  const std::string data = FreshDataDir();
  const fs::path session = scratch.Path() / "rebind.json";
  // The temporary stream closes at the end of the statement, so the script is fully on disk before
  // the program starts.
  std::ofstream(session) << R"({"entries": [
    {"time": 0.3, "click": "Ocean"}, {"time": 0.8, "click": "Settings"}, {"time": 1.2, "click": "Dialog/Controls"},
    {"time": 1.6, "click": "Drift/Key1"}, {"time": 2.0, "keys": ["E"]}, {"time": 2.2, "keys": []},
    {"time": 2.5, "click": "ControlsPage/Dialog/Back"}, {"time": 2.8, "click": "Settings/Dialog/Close"}]})";
  const Outcome rebinding = Velkor("--headless --input " + session.string() + " --seconds 3 --data-dir " + data);
  ASSERT_EQ(rebinding.exitCode, 0) << rebinding.err;
  EXPECT_EQ(rebinding.err, "");

  struct Case {
    const char* key;
    bool drifts;
  };
  for (const Case c : {Case{"E", true}, Case{"W", false}}) {
    SCOPED_TRACE(c.key);
    const fs::path held = scratch.Path() / (std::string(c.key) + ".json");
    std::ofstream(held) << R"({"entries": [{"time": 0, "keys": [")" << c.key << R"("]}]})";
    const fs::path trace = scratch.Path() / (std::string(c.key) + ".csv");
    const Outcome run = Velkor("--headless --level 0 --play --seconds 3 --input " + held.string() + " --trace " +
                               trace.string() + " --data-dir " + data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> drift = DriftColumn(trace);
    ASSERT_GT(drift.size(), 100u);
    // Together the two checks leave no middle ground: a count of 30 fails the first for E and the
    // second for W.
    EXPECT_EQ(std::count(drift.begin(), drift.end(), "1") > 50, c.drifts);
    EXPECT_EQ(std::count(drift.begin(), drift.end(), "1") == 0, !c.drifts);
  }
}

}  // namespace
}  // namespace velkor::testing
