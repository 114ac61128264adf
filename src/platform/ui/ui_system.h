#pragma once

#include "platform/core/draw_list_2d.h"
#include "platform/engine/engine_system.h"
#include "platform/ui/pad_button.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_router.h"

namespace velkor::platform {

// The user interface in the frame loop: the window forwards its events to router()
// (see RouteSdlEvent), the input layer reads padButtons(), and at the end of each
// drawn frame PrepareRender() lays the shown interface out and builds the draw list
// the renderer draws over the 3-D scene. When nothing draws it (headless) the
// interface is laid out only as pointers and look-ups need it: the router rebuilds
// its tree before each use.
class UiSystem : public EngineSystem {
 public:
  enum class Output { Drawn, None };

  explicit UiSystem(Output output = Output::Drawn, FontSettings fonts = {})
      : renderer_(std::move(fonts)), drawn_(output == Output::Drawn) {}

  UiRouter& router() { return router_; }
  const VirtualButtonFeed& padButtons() const { return padButtons_; }
  const DrawList2D& drawList() const { return drawList_; }
  const Image2D& atlas() const { return renderer_.atlas(); }

  void PrepareRender() override {
    if (!drawn_) return;
    router_.Rebuild();
    renderer_.Build(router_.tree(), drawList_);
  }

 private:
  UiRouter router_;
  UiRenderer renderer_;
  PadButtonFeed padButtons_;
  DrawList2D drawList_;
  bool drawn_;
};

}  // namespace velkor::platform
