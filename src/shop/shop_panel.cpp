#include "shop/shop_panel.h"

namespace velkor {

void ShopPanel::IntShop() {}

}  // namespace velkor
