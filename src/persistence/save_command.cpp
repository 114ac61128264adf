/*
 * Carries out the save actions show, reset and restore on a data folder and turns the outcome into
 * an exit code. Show opens the store read-only and prints JSON: levels and game state come from
 * the save file, ships and preferences through SaveData and Storage. Reset and restore work on the
 * progress in memory, so they need a world as well as an open store. Failures travel as exceptions
 * up to RunSaveCommand, which prints them.
 */
#include "persistence/save_command.h"

#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/definitions.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/scene/data_error.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_error.h"

namespace velkor {
namespace {

// The shortest decimal that reads back as the same float, so 0.8f prints as 0.8.
double ShortestDecimal(float value) { return std::stod(fmt::format("{}", value)); }

// ordered_json keeps keys in the order they are added, so the order of these lines is the order of
// the output.
nlohmann::ordered_json PreferencesJson() {
  nlohmann::ordered_json prefs;
  // Widened to double directly, 0.8f would print as 0.800000011920929.
  prefs[std::string(SaveData::volumSound)] = ShortestDecimal(SaveData::VolumSound());
  prefs[std::string(SaveData::volumMusic)] = ShortestDecimal(SaveData::VolumMusic());
  prefs[std::string(SaveData::numCoins)] = SaveData::NumCoins();
  for (const auto& [map, name] : platform::EnumMembers<MapName>::values) {
    const int number = static_cast<int>(map);
    prefs[SaveData::TimePlayKey(number)] = SaveData::getTimePlay(number);
  }
  for (const auto& [ship, name] : platform::EnumMembers<ShipId>::values) {
    const std::string key = SaveData::OpenShipKey(ship);
    // The number as stored; ShipsJson shows what CheckOpenShip makes of the same hull.
    prefs[key] = platform::Storage::Prefs().GetInt(key);
  }
  prefs[std::string(SaveData::shipSellected)] = SaveData::ShipSellected();
  prefs[std::string(SaveData::newLevel)] = SaveData::NewLevelNoti();
  prefs[std::string(SaveData::lastDayPlay)] = SaveData::LastDayPlay();
  prefs[std::string(SaveData::numInDay)] = SaveData::NumInDay();
  prefs["firstPlayGame"] = platform::Storage::Prefs().GetInt("firstPlayGame");
  for (const std::string_view hint : {SaveData::hintTightBend, SaveData::hintGap}) {
    prefs[std::string(hint)] = platform::Storage::Prefs().GetInt(hint);
  }
  return prefs;
}

// The hulls owned and the one selected, by name; a selection that names no hull shows
// as its number.
nlohmann::ordered_json ShipsJson() {
  // Made an array from the start, so that owning no hull prints as [] and not as null.
  nlohmann::ordered_json owned = nlohmann::ordered_json::array();
  nlohmann::ordered_json selected = SaveData::ShipSellected();
  for (const auto& [ship, name] : platform::EnumMembers<ShipId>::values) {
    if (SaveData::CheckOpenShip(ship)) owned.push_back(name);
    if (static_cast<int>(ship) == SaveData::ShipSellected()) selected = name;
  }
  // Each inner pair begins with a string, so nlohmann reads the braces as an object and not as an
  // array of arrays.
  return {{"owned", owned}, {"selected", selected}};
}

// What the data folder holds of preferences: no store, an empty one, or its values.
std::string StoreFound(const std::filesystem::path& folder) {
  // The folder serves only for the existence test; the count comes from the store that is open, so
  // the caller must have opened it on this same folder. When exists cannot tell, it sets error,
  // and that is not taken for a missing store.
  std::error_code error;
  if (!std::filesystem::exists(platform::Storage::PreferencesFile(folder), error) && !error) return "no store yet";
  const std::size_t values = platform::Storage::Prefs().Count();
  return values == 0 ? "an empty store" : fmt::format("{} value{}", values, values == 1 ? "" : "s");
}

int Show(const std::filesystem::path& folder, std::ostream& out) {
  platform::Storage::Open(folder, platform::StorageAccess::ReadOnly);
  const std::filesystem::path file = SaveData::SavePath();
  std::error_code error;
  // A missing save is a normal answer with exit code 0. If exists reports an error instead, the
  // code goes on and leaves the file to ReadSaveFile.
  if (!std::filesystem::exists(file, error) && !error) {
    out << fmt::format("no saved progress yet: {} does not exist (preferences: {})\n", file.string(),
                       StoreFound(folder));
    return 0;
  }
  // Taken straight from the file and not from the progress in memory, which is why show can run
  // before any world is made.
  const SaveFileContents contents = ReadSaveFile(file);
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const SavedLevel& level : contents.levels) {
    levels.push_back({{"id", level.id}, {"bestScore", level.bestScore}, {"isUnlocked", level.isUnlocked}});
  }
  const nlohmann::ordered_json show = {
      {"levels", levels},
      {"gameState",
       {{"activeLevel", contents.gameState.activeLevel},
        {"activeControlScheme", contents.gameState.activeControlScheme},
        {"typeControl", contents.gameState.typeControl}}},
      {"ships", ShipsJson()},
      {"prefs", PreferencesJson()},
      {"store", StoreFound(folder)}};
  out << show.dump(2) << '\n';
  return 0;
}

}  // namespace

// Returns 0 when the action was done, 1 when the save file or the store is damaged, and 2 for an
// unknown action, a data error or another storage failure.
int RunSaveCommand(std::string_view action, const std::filesystem::path& dataDir,
                   const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  try {
    const std::filesystem::path folder = platform::ResolveDataFolder(dataDir);
    if (action == "show") {
      return Show(folder, out);
    }
    // The progress in memory belongs to a game session, which belongs to a world.
    std::optional<platform::World> world;
    // A world the caller already has is used as it is. One made here is held outside the if, so it
    // lasts to the end of the try block, past the calls that need it.
    if (!platform::World::Exists()) world.emplace(platform::WorldSettings{contentDir});
    if (action == "reset") {
      platform::Storage::Open(folder);
      SaveData::ReSetAllData();
      out << fmt::format("saved progress and preferences reset in {}\n", folder.string());
      return 0;
    }
    if (action == "restore") {
      platform::Storage::Open(folder);
      SaveData::Restore();
      out << fmt::format("level records and game state restored in {}; preferences kept\n",
                         folder.string());
      return 0;
    }
    // An unknown action gets this far without a store having been opened.
    err << fmt::format("error: unknown save action \"{}\" (expected show, reset or restore)\n", action);
    return 2;
  } catch (const platform::DataError& error) {
    err << "error: " << error.what() << '\n';
    return 2;
  } catch (const SaveFileError& error) {
    err << "error: damaged save file: " << error.what() << '\n';
    return 1;
  } catch (const platform::DamagedStoreError& error) {
    err << "error: " << error.what() << '\n';
    return 1;
  } catch (const platform::StorageError& error) {
    err << "error: " << error.what() << '\n';
    return 2;
  }
}

}  // namespace velkor
