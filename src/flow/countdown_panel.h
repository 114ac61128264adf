#pragma once

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "ui/frame_base.h"

namespace velkor {

namespace platform {
class Image;
class Text;
}  // namespace platform

// The start-of-run countdown on the countdown UI group: the number counting down each
// second of real time, a ring that empties meanwhile and a hint for the control type.
// It hides itself one second after showing 0.
class CoundownPanel final : public FrameBase {
 public:
  static constexpr std::string_view TypeName = "velkor::CoundownPanel";

  platform::Ref<platform::Image> imgCount;
  platform::Ref<platform::Text> txtCount;
  platform::Ref<platform::Text> txtHowToPlay;
  std::string typePlay1 = "Use button right or left to move your ship";
  std::string typePlay2 = "incline you phone to move your ship";

  template <class V>
  void Fields(V& v) {
    FrameBase::Fields(v);
    v("imgCount", imgCount, platform::Required);
    v("txtCount", txtCount, platform::Required);
    v("txtHowToPlay", txtHowToPlay, platform::Required);
    v("typePlay1", typePlay1);
    v("typePlay2", typePlay2);
  }

  using FrameBase::Show;
  // Counts down from `time`: the numbers time, time − 1, …, 0 at 0, 1, …, time
  // seconds of real time, the ring from full to empty over time + 1 seconds, then
  // Hide. A countdown still running is dropped first.
  void Show(Action actionHide, int time);
};

}  // namespace velkor
