#pragma once

#include <string_view>

#include "ui/frame_base.h"

namespace velkor {

// The ship shop: one row per hull, bought with coins and selected.
class ShopPanel : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::ShopPanel";

  // Builds the rows again from the hull list and the saved purchases.
  void IntShop();
};

}  // namespace velkor
