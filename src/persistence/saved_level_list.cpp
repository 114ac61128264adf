/*
 * Keeps the saved capacity by its own doubling rule, apart from the vector's: the fifth addition
 * makes it 8.
 */
#include "persistence/saved_level_list.h"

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

}  // namespace velkor
