#pragma once

#include <string_view>

#include "core/definitions.h"
#include "platform/scene/ref.h"
#include "platform/ui/color.h"
#include "ui/frame_base.h"

namespace velkor {

namespace platform {
class Image;
class Slider;
class Toggle;
}  // namespace platform

// The settings panel: the effect and music volumes, applied while a slider moves and
// stored when the panel is closed with its close button, and the control type, applied
// and saved at once. The chosen type's icon is tinted `colorButton`, the other's
// `colorButtonNormal`. The ghosts' switch shows the stored choice and stores each change.
class SettingPanel : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::SettingPanel";
  // The sliders and buttons are the panel's own parts, set by its template.
  static constexpr bool RequiredAtLoad = true;

  platform::Ref<platform::Slider> sliderSound;
  platform::Ref<platform::Slider> sliderMusic;
  platform::Ref<platform::Button> btnControlButton;
  platform::Ref<platform::Button> btnControlAcceloromet;
  // The images on the first child of each control-type button, found at the first
  // activation.
  platform::Ref<platform::Image> iconButtonAcceloromet;
  platform::Ref<platform::Image> iconControlButton;
  platform::Color colorButton{0.0f, 0.0f, 0.0f, 0.0f};
  platform::Color colorButtonNormal{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Ref<platform::Toggle> toggleGhosts;

  template <class V>
  void Fields(V& v) {
    FrameBase::Fields(v);
    v("sliderSound", sliderSound, platform::Required);
    v("sliderMusic", sliderMusic, platform::Required);
    v("btnControlButton", btnControlButton, platform::Required);
    v("btnControlAcceloromet", btnControlAcceloromet, platform::Required);
    v("colorButton", colorButton);
    v("colorButtonNormal", colorButtonNormal);
    v("toggleGhosts", toggleGhosts);
  }

  template <class M>
  void Methods(M& m) {
    FrameBase::Methods(m);
    m("ChangVolumMusic", &SettingPanel::ChangVolumMusic);
    m("ChangVolumSound", &SettingPanel::ChangVolumSound);
  }

  void Start() override;
  // Shows the panel with the stored volumes on the sliders (which applies them).
  void Show(Action actionHide) override;
  void OnButtonControl(ControlType type);
  void ChangVolumMusic();
  void ChangVolumSound();

 protected:
  // Stores both volumes, then closes.
  void OnButtonClose() override;

 private:
  void setButtonControl(ControlType type);
  void ShowStoredVolumes();
};

}  // namespace velkor
