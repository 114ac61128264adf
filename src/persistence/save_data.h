#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/definitions.h"
#include "persistence/save_records.h"
#include "persistence/saved_level_list.h"

namespace velkor {

// The player's progress and settings, class-wide. Level records and the game state
// live in memory and reach the save file "save.dat" of the persistent data folder on
// each Save; single values live in the preferences store and are written by each
// setter at once.
class SaveData {
 public:
  SaveData() = delete;

  static constexpr std::array<std::int32_t, 3> allLevels{0, 1, 2};
  static constexpr std::array<std::int32_t, 4> scoreRequirements{0, 500, 700, 700};

  static constexpr std::string_view volumSound = "VolumSound";
  static constexpr std::string_view volumMusic = "VolumMusic";
  static constexpr std::string_view numCoins = "NumberCoins";
  static constexpr std::string_view timePlay = "timePlayMap_";
  static constexpr std::string_view openShip = "openShip_";
  static constexpr std::string_view shipSellected = "shipSellected";
  static constexpr std::string_view newLevel = "newLevelNotif";
  static constexpr std::string_view lastDayPlay = "LastDayPlay";
  static constexpr std::string_view numInDay = "countInDay";
  static constexpr std::string_view ghostsShown = "GhostsShown";
  // The control hints, each shown once per data folder.
  static constexpr std::string_view hintTightBend = "hintTightBend";
  static constexpr std::string_view hintGap = "hintGap";

  // Read and changed in place by the rest of the game (the game session's).
  static SavedLevelList& savedLevels();
  static GameState& gameState();

  // The persistent data folder followed by "/save.dat".
  static std::filesystem::path SavePath();

  static void CheckSaveAvailability();
  static void CreateSave();
  static void LoadSave();
  static void LoadData();
  static void Save();
  static void Restore();
  static void ReSetAllData();
  static void UnLockAllData();
  static void UnlockLevel(int level);
  static void UpdateLevelScore(int level, int score);
  static void UpdateActiveLevel(int level);
  static void UpdateActiveControlScheme(int schemeID);
  static void UpdateTypeControl(int type);

  static int GetScoreRequirementOfLevel(int level);
  static bool IsLevelExist(int level);
  static bool isLevelUnlocked(int level);
  static int TotalHighscores();

  static float VolumSound();
  static void VolumSound(float value);
  static float VolumMusic();
  static void VolumMusic(float value);
  static int NumCoins();
  static void NumCoins(int value);
  // Adds to the stored coins, which stop at the int's most rather than wrap.
  static void AddCoins(int amount);
  static int ShipSellected();
  static void ShipSellected(int shipId);
  // Whether a control hint has been shown, or its control used, in this data folder.
  static bool HintShown(std::string_view hint);
  static void SetHintShown(std::string_view hint);
  static int NewLevelNoti();
  static void NewLevelNoti(int level);
  static std::string LastDayPlay();
  static void LastDayPlay(std::string_view date);
  static int NumInDay();
  static void NumInDay(int count);
  // Whether each level's best run flies beside the player as a ghost; on until turned
  // off in the settings.
  static bool GhostsShown();
  static void GhostsShown(bool shown);

  static int getTimePlay(int map);
  static void SetTimePlay(int map, int time);
  static bool CheckOpenShip(ShipId id);
  static void OpenShip(ShipId id, bool open);
  static std::string OpenShipKey(ShipId id);
  static std::string TimePlayKey(int map);

  // While one lives, the preference setters change memory at once and keep their
  // writes back; they reach the store together, in one commit, when it ends. So a
  // purchase takes the coins and records the hull as one step.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };
};

}  // namespace velkor
