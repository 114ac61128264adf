#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/world.h"

namespace velkor {

// What one running game holds class-wide: the save data, the object pool's table, the
// adverts, the one controller, the instances of the singleton bases. It belongs to
// the world, so a fresh world is a fresh session (a test makes a fresh world), and
// the class-wide operations are thin functions over it. Each part is the state of the
// room that defines it: any default-constructible type, made on first use and gone
// with the session.
class GameSession final : public platform::ApplicationData {
 public:
  // The current world's session, made with its first use.
  static GameSession& Current();

  template <class Part>
  Part& Get() {
    auto& part = parts_[std::type_index(typeid(Part))];
    if (part == nullptr) part = std::make_shared<Part>();
    return *static_cast<Part*>(part.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace velkor
