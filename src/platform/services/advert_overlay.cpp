/*
 * Builds a full-screen advert from UI objects and runs its visible countdown. Present creates the
 * tree, moves the ShownAdvert into a component on the root and wires the button to Close; Update
 * counts down, and Refresh derives the texts and the button's state from the time left. The
 * overlay only displays the countdown: the reward event itself comes from the advert's own step on
 * the service thread.
 */
#include "platform/services/advert_overlay.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velkor::platform {
namespace {

// A child rectangle between two anchor corners (fractions of the parent).
GameObject& Panel(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax) {
  GameObject& object = GameObject::Create(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  // With no extra size, the rectangle is exactly the area between its anchors.
  rect.sizeDelta = {0.0f, 0.0f};
  return object;
}

Text& Label(GameObject& object, std::string text, float fontSize) {
  auto& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  // Labels let pointers through, so a press on the close button's text reaches the button's image.
  label.raycastTarget = false;
  return label;
}

}  // namespace

void AdvertOverlay::Present(ShownAdvert shown) {
  GameObject& root = GameObject::Create("AdvertOverlay");
  DontDestroyOnLoad(root);  // the advert stays on screen across a scene load
  root.AddComponent<Canvas>().sortOrder = kSortOrder;
  GameObject& screen = Panel("Screen", root, {0.0f, 0.0f}, {1.0f, 1.0f});
  // The backdrop takes every pointer, so nothing under the advert can be touched.
  screen.AddComponent<Image>().color = Color{0.02f, 0.04f, 0.12f, 0.96f};

  Label(Panel("Message", screen, {0.1f, 0.35f}, {0.9f, 0.8f}), shown.message, 64.0f).bold = true;
  Text& countdown = Label(Panel("Countdown", screen, {0.3f, 0.2f}, {0.7f, 0.3f}), "", 40.0f);

  GameObject& closeObject = Panel("Close", screen, {0.88f, 0.88f}, {0.98f, 0.98f});
  Image& closeImage = closeObject.AddComponent<Image>();
  closeImage.color = Color{0.9f, 0.9f, 0.9f, 0.9f};
  auto& button = closeObject.AddComponent<Button>();
  button.targetGraphic = &closeImage;
  button.isBackButton = true;
  Text& closeLabel = Label(Panel("Label", closeObject, {0.0f, 0.0f}, {1.0f, 1.0f}), "", 32.0f);
  closeLabel.color = Color{0.0f, 0.0f, 0.0f, 1.0f};

  auto& overlay = root.AddComponent<AdvertOverlay>();
  // The message was copied into its label above, so shown can be moved from here; the countdown is
  // then read from the moved-to copy.
  overlay.shown_ = std::move(shown);
  overlay.secondsLeft_ = overlay.shown_.countdownSeconds;
  overlay.countdown_ = &countdown;
  overlay.closeLabel_ = &closeLabel;
  overlay.closeButton_ = &button;
  // The reference stays valid because the button sits in the tree under the overlay's own object
  // and goes with it.
  button.onClick.AddListener([&overlay] { overlay.Close(); });
  // Fills the texts and sets the button's state at once, so they are right before the first
  // Update.
  overlay.Refresh();
}

Button& AdvertOverlay::closeButton() const { return *closeButton_; }

void AdvertOverlay::Update() {
  if (secondsLeft_ <= 0.0) return;
  // Clamped at 0, so the last Refresh sees the countdown as over; later frames return early and
  // leave the texts alone.
  secondsLeft_ = std::max(0.0, secondsLeft_ - Time::UnscaledDeltaTime());
  Refresh();
}

void AdvertOverlay::Refresh() {
  const bool running = secondsLeft_ > 0.0;
  // Rounded up, so 4.2 s left reads 5 and 0.1 s reads 1; a running countdown never shows 0.
  const int seconds = static_cast<int>(std::ceil(secondsLeft_));
  const bool rewarded = shown_.kind == AdvertKind::RewardedVideo;
  if (rewarded) {
    countdown_->text = running ? fmt::format("Reward in {} s", seconds) : "Reward earned!";
  } else {
    countdown_->text = running ? fmt::format("You can close this in {} s", seconds) : "";
  }
  closeLabel_->text = rewarded && running ? "Skip" : "Close";
  // A rewarded video can be left at any time, while an interstitial's button stays disabled until
  // the countdown ends.
  closeButton_->interactable = rewarded || !running;
}

// Tells the advert first, while shown_ is surely alive, then destroys the root and with it the
// whole overlay. The overlay goes even if the advert was already closed and the callback does
// nothing.
void AdvertOverlay::Close() {
  if (shown_.close) shown_.close();
  Destroy(gameObject());
}

}  // namespace velkor::platform
