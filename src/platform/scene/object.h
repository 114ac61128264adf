#pragma once

#include <cstdint>

namespace velkor::platform {

// Identity of a live engine object: a slot in the object table and the slot's
// generation when the object took it. A destroyed object's handle never resolves
// again, even when its slot is reused.
struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object

  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

// Base of scene objects and components: registers itself in the object table so
// that weak references (Ref<T>) can tell whether it still exists.
class Object {
 public:
  virtual ~Object();

  ObjectHandle Handle() const { return handle_; }
  // False once the object has been destroyed (its memory may live a little longer).
  bool IsAlive() const;

  // Looks up a live object; nullptr for a destroyed one or an empty handle.
  static Object* Resolve(ObjectHandle handle);

 protected:
  Object();
  // A copy is a new object with its own identity.
  Object(const Object&);
  Object& operator=(const Object&) = delete;

  friend class Lifecycle;

  // Removes the object from the table: every reference to it reads empty from now on.
  void Unregister();

 private:
  ObjectHandle handle_;
};

}  // namespace velkor::platform
