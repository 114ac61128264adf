#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/save_records.h"

namespace velkor {

// The ordered level records. Besides the records it keeps the two figures the save
// file carries: the capacity (4 at the first addition, doubled whenever a record is
// added to a full list, never shrinking) and the change counter (one per addition and
// one per emptying).
class SavedLevelList {
 public:
  void Add(const SavedLevel& level);
  void Clear();

  std::int32_t Count() const { return static_cast<std::int32_t>(levels_.size()); }
  bool Empty() const { return levels_.empty(); }
  std::int32_t Capacity() const { return capacity_; }
  std::int32_t ChangeCount() const { return changeCount_; }

  SavedLevel& operator[](std::int32_t index) { return levels_[static_cast<std::size_t>(index)]; }
  const SavedLevel& operator[](std::int32_t index) const {
    return levels_[static_cast<std::size_t>(index)];
  }
  auto begin() { return levels_.begin(); }
  auto end() { return levels_.end(); }
  auto begin() const { return levels_.begin(); }
  auto end() const { return levels_.end(); }

 private:
  std::vector<SavedLevel> levels_;
  std::int32_t capacity_ = 0;
  std::int32_t changeCount_ = 0;
};

// The record of a level never played: the first level is open, the others locked.
SavedLevel DefaultSavedLevel(std::int32_t id, bool first);

// A stored level list put right: record i is the record of level levelIds[i].
struct RepairedLevelList {
  std::vector<SavedLevel> levels;
  std::string problem;  // what was wrong, for the warning line
};

// The level list's rule: one record per level, in order, each holding its level's id.
// nullopt when `stored` keeps it; else each level takes the first stored record whose
// id names it, or a default record when none does (a record naming no level is
// dropped), so the game can play every level again.
std::optional<RepairedLevelList> RepairLevelList(const std::vector<SavedLevel>& stored,
                                                 std::span<const std::int32_t> levelIds);

}  // namespace velkor
