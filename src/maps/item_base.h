#pragma once

#include <string_view>

#include "core/definitions.h"
#include "platform/scene/component.h"

namespace velkor {

// An item on the road (a coin, a speed-up), on the root of its template beside its
// trigger volume. It switches itself off when the ship (layer 9) meets it; what the
// ship gains is the ship's own contact handling.
class ItemBase : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ItemBase";

  typeItem type = typeItem::Coins;

  template <class V>
  void Fields(V& v) {
    // "type" names the component in data, so the kind is authored under this key.
    v("ItemType", type);
  }

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  // Deactivates the item's object.
  virtual void OnImpactSpace();
};

}  // namespace velkor
