#pragma once

#include <string>

#include "core/definitions.h"

namespace velkor {

class LEVEL;

// The game's controller as the menus reach it: the level an entry picks, the page a
// menu button opens, the control type the settings choose.
class MenuHub {
 public:
  virtual void ShowSelectedLevel(LEVEL* selectedLevel) = 0;
  virtual void ShowPage(const std::string& pageName) = 0;
  virtual void SetControlType(ControlType type) = 0;

 protected:
  ~MenuHub() = default;
};

}  // namespace velkor
