#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/services/advert.h"

namespace velkor::platform {

class Button;
class Text;

// The offline service's full-screen advert: the house advert, a countdown on real
// time and a close button. An interstitial can be closed once its countdown has run
// out; a rewarded video earns its reward when its countdown ends and can be skipped
// (without reward) before. Install with AdvertService::SetPresenter(AdvertOverlay::Present).
class AdvertOverlay : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::AdvertOverlay";
  static constexpr int kSortOrder = 1000;  // above every other canvas

  // Builds the overlay for a shown advert.
  static void Present(ShownAdvert shown);

  void Update() override;

  double secondsLeft() const { return secondsLeft_; }
  Button& closeButton() const;

 private:
  void Refresh();
  void Close();

  ShownAdvert shown_{};
  double secondsLeft_ = 0.0;
  Ref<Text> countdown_;
  Ref<Text> closeLabel_;
  Ref<Button> closeButton_;
};

}  // namespace velkor::platform
