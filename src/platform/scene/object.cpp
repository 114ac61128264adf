/*
 * Gives each Object an index and generation in one shared table, so a handle can still be tested
 * after its object is gone. Construction takes a slot, Unregister gives it up, and look-ups
 * compare generations before handing out the pointer.
 */
#include "platform/scene/object.h"

#include <vector>

namespace velkor::platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle never resolves
  std::vector<std::uint32_t> freeSlots;

  ObjectHandle Add(Object* object) {
    std::uint32_t index;
    if (freeSlots.empty()) {
      index = static_cast<std::uint32_t>(slots.size());
      slots.push_back({});
    } else {
      index = freeSlots.back();
      freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    slot.object = object;
    // Reusing a slot changes its generation, so old handles stop matching; 4294967295 is followed
    // by 1, as 0 is reserved.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    return {index, slot.generation};
  }

  void Remove(ObjectHandle handle) {
    Slot& slot = slots[handle.index];
    // The destructor unregisters again after an earlier Unregister; without these tests the slot
    // could be listed free twice or taken from its new owner.
    if (slot.generation == handle.generation && slot.object != nullptr) {
      slot.object = nullptr;
      freeSlots.push_back(handle.index);
    }
  }

  Object* Find(ObjectHandle handle) const {
    if (handle.index >= slots.size()) {
      return nullptr;
    }
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Add(this)) {}

Object::Object(const Object&) : handle_(Table().Add(this)) {}

Object::~Object() { Unregister(); }

bool Object::IsAlive() const { return Table().Find(handle_) == this; }

Object* Object::Resolve(ObjectHandle handle) { return Table().Find(handle); }

void Object::Unregister() { Table().Remove(handle_); }

}  // namespace velkor::platform
