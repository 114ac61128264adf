#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velkor::platform {

struct AdvertServiceCore;
struct AdvertState;

enum class AdvertKind { Interstitial, RewardedVideo };

// The default request of a load.
struct AdRequest {};

// Handlers of an advert's events. They are called on the advertising service's own
// thread; an empty handler is skipped.
struct AdvertEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void()> rewardEarned;  // rewarded videos only
  std::function<void()> closed;
};

// What the screen of a shown advert needs. `close` is its close button; it does
// nothing once the advert is closed or gone.
struct ShownAdvert {
  AdvertKind kind;
  // Until an interstitial may be closed, or a rewarded video earns its reward.
  double countdownSeconds;
  std::string message;
  std::function<void()> close;
};
// Puts a shown advert on screen (main thread).
using AdvertPresenter = std::function<void(ShownAdvert)>;

// One interstitial or rewarded video of the advertising service. It loads after the
// service's latency (or fails at its rate), shows once, then closes: through its
// screen's close button when the service has a presenter, else by itself after its
// time on screen; Close closes it earlier. Destroying it drops its events still to
// come.
class Advert {
 public:
  Advert(std::shared_ptr<AdvertServiceCore> service, AdvertKind kind, std::string unitId);
  ~Advert();
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  AdvertKind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }

  void SetEvents(AdvertEvents events);
  void Load(const AdRequest& request);
  bool IsLoaded() const;
  bool IsShowing() const;
  // Shows a loaded advert (opening, then reward and closed); one not loaded raises
  // failed-to-show.
  void Show();
  // Closes the advert on screen before its time; a rewarded video closed this way
  // earns nothing.
  void Close();

 private:
  std::shared_ptr<AdvertServiceCore> service_;
  std::shared_ptr<AdvertState> state_;
  AdvertKind kind_;
  std::string unitId_;
};

}  // namespace velkor::platform
