#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "bindings/control_bindings.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace velkor {

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class BindingRow;

// The settings' Controls page: a row per action (its BindingRow children) with its
// keys and gamepad buttons. Pressing a slot waits for the new key (or, in a pad slot,
// gamepad button); one another action holds is shown as a conflict that Replace
// resolves (the other action loses it) and Cancel leaves. Reset brings back
// project.json's bindings. Every change is stored in the preferences and applied to
// the input at once; the settings' dialog is hidden while the page is open.
class ControlsPage : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::ControlsPage";
  // Its parts are the settings panel's, set by the panel's template.
  static constexpr bool RequiredAtLoad = true;

  platform::Ref<platform::GameObject> settingsDialog;
  platform::Ref<platform::Text> prompt;
  platform::Ref<platform::Button> btnReplace;
  platform::Ref<platform::Button> btnCancel;

  template <class V>
  void Fields(V& v) {
    v("settingsDialog", settingsDialog, platform::Required);
    v("prompt", prompt, platform::Required);
    v("btnReplace", btnReplace, platform::Required);
    v("btnCancel", btnCancel, platform::Required);
  }

  template <class M>
  void Methods(M& m) {
    m("Open", &ControlsPage::Open);
    m("Close", &ControlsPage::Close);
    m("Replace", &ControlsPage::Replace);
    m("CancelChange", &ControlsPage::CancelChange);
    m("ResetBindings", &ControlsPage::ResetBindings);
  }

  // Finds the rows and wires their slots, at the first opening.
  void Awake() override;
  // A choice in progress takes the key or button the input captured.
  void Update() override;
  void OnDisable() override;

  void Open();
  void Close();
  void Replace();
  void CancelChange();
  void ResetBindings();

 private:
  struct Change {
    std::size_t row;
    bool pad;
    std::size_t slot;
  };

  void BeginChange(const Change& change);
  void EndChange();
  void Apply(platform::DeviceButton button);
  std::size_t ActionOf(std::size_t row) const;
  void Show();

  std::vector<platform::Ref<BindingRow>> rows_;
  std::optional<ControlBindings> defaults_;
  std::optional<ControlBindings> bindings_;
  std::optional<Change> change_;
  std::optional<platform::DeviceButton> conflict_;
};

}  // namespace velkor
