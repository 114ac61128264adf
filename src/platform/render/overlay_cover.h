#pragma once

namespace velkor::platform {

struct DrawList2D;

// True when `list` holds an unclipped, fully opaque rectangle over the whole
// window of `windowWidth` × `windowHeight` pixels (a loading screen): nothing
// drawn under it shows, so the frame's 3-D scene need not be drawn. Opaque
// means every corner's alpha and the image's alpha around the quad's one
// texture coordinate (a plain colour) are 255, so blending gives the same
// pixels whatever lies beneath.
bool OverlayCoversWindow(const DrawList2D& list, int windowWidth, int windowHeight);

}  // namespace velkor::platform
