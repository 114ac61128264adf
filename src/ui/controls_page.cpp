/*
 * Runs the choice of a new binding as a small state machine over change_ and conflict_: neither
 * set is idle, change_ alone waits for a press, and both set wait for Replace or Cancel.
 * BeginChange starts the input capture, Update polls it, and EndChange stops it and clears both.
 * An accepted button goes through Apply, which edits bindings_, stores them and rebinds the input.
 * Open has to come first, since it loads both binding sets; until then BeginChange and
 * ResetBindings do nothing.
 */
#include "ui/controls_page.h"

#include <fmt/format.h>

#include "bindings/device_labels.h"
#include "bindings/saved_bindings.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/binding_row.h"

namespace velkor {
namespace {

constexpr std::string_view kEmptySlot = "—";
constexpr std::string_view kWaitingSlot = "…";

void SetLabel(const platform::Ref<platform::Button>& slot, std::string_view text) {
  platform::GameObject& button = slot->gameObject();
  // The label is looked for on the button's first child only; a button without children is left as
  // it is.
  if (button.childCount() == 0) return;
  if (auto* label = button.GetChild(0).GetComponent<platform::Text>(); label != nullptr) label->text = text;
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) { button->gameObject().SetActive(shown); }

}  // namespace

void ControlsPage::Awake() {
  for (BindingRow* row : gameObject().GetComponentsInChildren<BindingRow>(true)) rows_.emplace_back(row);
  const platform::Ref<ControlsPage> page(this);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    for (const bool pad : {false, true}) {
      const auto& slots = pad ? rows_[row]->padSlots : rows_[row]->keySlots;
      for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // The listener carries indexes, so rows_ and the slot lists must keep their order once
        // wired.
        slots[slot]->onClick.AddListener([page, change = Change{row, pad, slot}] {
          if (page) page->BeginChange(change);
        });
      }
    }
  }
}

void ControlsPage::Open() {
  defaults_.emplace(platform::CurrentInputSettings());
  bindings_ = LoadBindings(platform::Storage::Prefs(), *defaults_);
  settingsDialog->SetActive(false);
  gameObject().SetActive(true);
  // Comes after the activation, which on the first opening runs Awake and fills rows_; EndChange
  // then draws the loaded bindings through Show.
  EndChange();
}

void ControlsPage::Close() {
  EndChange();
  gameObject().SetActive(false);
  settingsDialog->SetActive(true);
}

// Covers the page being switched off by something other than Close.
void ControlsPage::OnDisable() { EndChange(); }

void ControlsPage::Update() {
  // While a conflict is shown the capture has already ended, so there is nothing to poll until it
  // is settled.
  if (!change_ || conflict_) return;
  platform::Input& input = platform::Input::Current();
  const std::optional<platform::DeviceButton> captured = input.captured();
  if (!captured) return;
  // A key slot waits for a key, a pad slot for a gamepad button.
  if (std::holds_alternative<platform::GamepadButton>(*captured) != change_->pad) {
    // Starting the capture over drops a press of the wrong kind and keeps the choice open.
    input.BeginCapture();
    return;
  }
  if (bindings_->Holder(*captured, ActionOf(change_->row))) {
    conflict_ = captured;
    input.EndCapture();
    Show();
    return;
  }
  Apply(*captured);
}

void ControlsPage::Replace() {
  if (conflict_) Apply(*conflict_);
}

void ControlsPage::CancelChange() { EndChange(); }

void ControlsPage::ResetBindings() {
  // Open sets defaults_ and bindings_ together, so this one check covers both.
  if (!bindings_) return;
  EndChange();
  *bindings_ = *defaults_;
  StoreBindings(platform::Storage::Prefs(), *bindings_, *defaults_);
  platform::Input::Current().Rebind(bindings_->Applied(platform::CurrentInputSettings()));
  Show();
}

void ControlsPage::BeginChange(const Change& change) {
  if (!bindings_) return;
  // Pressing a second slot moves the wait there and drops a conflict still on show.
  EndChange();
  change_ = change;
  platform::Input::Current().BeginCapture();
  Show();
}

void ControlsPage::EndChange() {
  if (change_) platform::Input::Current().EndCapture();
  change_.reset();
  conflict_.reset();
  if (bindings_) Show();
}

// Needs a choice in progress, because change_ names the action and slot to fill; EndChange
// therefore comes last, and its redraw shows the new binding.
void ControlsPage::Apply(platform::DeviceButton button) {
  bindings_->Assign(ActionOf(change_->row), change_->slot, button);
  StoreBindings(platform::Storage::Prefs(), *bindings_, *defaults_);
  platform::Input::Current().Rebind(bindings_->Applied(platform::CurrentInputSettings()));
  EndChange();
}

// Relies on BindingRow::Validate, which accepts only names in ControlActions::All, for ActionIndex
// to find the action.
std::size_t ControlsPage::ActionOf(std::size_t row) const { return *ControlBindings::ActionIndex(rows_[row]->action); }

// Each slot shows what it holds ("—" for nothing, "…" while it waits for a press);
// the prompt says what the page waits for.
void ControlsPage::Show() {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const ControlBindings::Binding& binding = (*bindings_)[ActionOf(row)];
    for (const bool pad : {false, true}) {
      const auto& slots = pad ? rows_[row]->padSlots : rows_[row]->keySlots;
      for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const bool waiting = change_ && change_->row == row && change_->pad == pad && change_->slot == slot;
        const std::size_t held = pad ? binding.gamepadButtons.size() : binding.keys.size();
        std::string text(waiting ? kWaitingSlot : kEmptySlot);
        // With one key held and two slots, slot 0 shows the key and slot 1 keeps the dash.
        if (!waiting && slot < held) {
          text = pad ? DeviceButtonLabel(binding.gamepadButtons[slot]) : DeviceButtonLabel(binding.keys[slot]);
        }
        SetLabel(slots[slot], text);
      }
    }
  }
  SetShown(btnReplace, conflict_.has_value());
  SetShown(btnCancel, change_.has_value());
  if (conflict_) {
    // A holder exists here: Update sets conflict_ only after finding one, and the bindings do not
    // change between that and this draw.
    const std::size_t holder = *bindings_->Holder(*conflict_, ActionOf(change_->row));
    std::string holderName(ControlActions::All[holder].name);
    // The holder is named as its row shows it; an action without a row keeps its name from
    // ControlActions.
    for (const auto& row : rows_) {
      if (row->action == holderName) holderName = row->label->text;
    }
    prompt->text = fmt::format("{} is already bound to {}: replace it?", DeviceButtonLabel(*conflict_), holderName);
  } else if (change_) {
    prompt->text = fmt::format("Press a {} for {}", change_->pad ? "gamepad button" : "key",
                               rows_[change_->row]->label->text);
  } else {
    prompt->text = "Pick a slot, then press its new key or button";
  }
}

}  // namespace velkor
