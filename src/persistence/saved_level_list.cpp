/*
 * Keeps the capacity and change counter that the save file carries apart from the vector's own
 * bookkeeping, and checks a loaded list against the game's level ids, rebuilding it on a mismatch.
 */
#include "persistence/saved_level_list.h"

#include <algorithm>

#include <fmt/format.h>

namespace velkor {

void SavedLevelList::Add(const SavedLevel& level) {
  if (capacity_ == 0) {
    capacity_ = 4;
  } else if (Count() == capacity_) {
    capacity_ *= 2;
  }
  levels_.push_back(level);
  ++changeCount_;
}

void SavedLevelList::Clear() {
  levels_.clear();
  ++changeCount_;
}

SavedLevel DefaultSavedLevel(std::int32_t id, bool first) { return {id, 0, first}; }

std::optional<RepairedLevelList> RepairLevelList(const std::vector<SavedLevel>& stored,
                                                 std::span<const std::int32_t> levelIds) {
  std::string problem;
  if (stored.size() != levelIds.size()) {
    problem = fmt::format("it holds {} level records for {} levels", stored.size(), levelIds.size());
  }
  // Runs only when the sizes match, which keeps levelIds[i] in range, and stops at the first wrong
  // record.
  for (std::size_t i = 0; problem.empty() && i < stored.size(); ++i) {
    if (stored[i].id != levelIds[i]) problem = fmt::format("record {} holds level {}", i, stored[i].id);
  }
  if (problem.empty()) return std::nullopt;
  RepairedLevelList repaired{.levels = {}, .problem = std::move(problem)};
  for (std::size_t i = 0; i < levelIds.size(); ++i) {
    const std::int32_t id = levelIds[i];
    // Searching by id keeps scores of records that merely changed places.
    const auto found =
        std::find_if(stored.begin(), stored.end(), [id](const SavedLevel& level) { return level.id == id; });
    repaired.levels.push_back(found != stored.end() ? *found : DefaultSavedLevel(id, i == 0));
  }
  return repaired;
}

}  // namespace velkor
