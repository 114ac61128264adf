// The user interface's share of a frame on the CPU.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_router.h"

namespace velkor {
namespace {

using platform::GameObject;
using platform::Vector2;

// The name may repeat among siblings, as with the 40 "Row" objects. Callers add further components
// to the object returned.
GameObject& Rect(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

// Builds on Rect, so the image shares its object with the RectTransform; BuildLevelList reaches
// that object again through gameObject() to add a Button or children.
platform::Image& Picture(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                         const char* sprite) {
  auto& image = Rect(name, parent, position, size).AddComponent<platform::Image>();
  image.sprite = sprite;
  return image;
}

// A level list: 40 rows in a vertical layout, each a sliced panel with a button, an
// icon, three stars and a label (7 widgets), and a grid of 20 icons: 300 widgets, 40
// of them text.
void BuildLevelList(GameObject& canvas) {
  // List and Grid carry no Image or Text, so they are not among the 300 widgets: 40 rows of 7 make
  // 280, and the grid adds 20.
  GameObject& list = Rect("List", canvas, {0.0f, 0.0f}, {1600.0f, 1000.0f});
  auto& layout = list.AddComponent<platform::VerticalLayoutGroup>();
  // At their authored height of 21, 40 rows and the 39 gaps between them take 840 + 156 = 996 of
  // the list's 1000 units.
  layout.spacing = 4.0f;
  layout.childControlSize = true;
  for (int row = 0; row < 40; ++row) {
    platform::Image& panel = Picture("Row", list, {0.0f, 0.0f}, {1600.0f, 21.0f}, "RoundedPanel");
    panel.imageType = platform::ImageType::Sliced;
    GameObject& entry = panel.gameObject();
    Picture("Button", entry, {600.0f, 0.0f}, {200.0f, 20.0f}, "RoundedPanel").gameObject().AddComponent<platform::Button>();
    Picture("Icon", entry, {-760.0f, 0.0f}, {20.0f, 20.0f}, "Lock");
    for (int star = 0; star < 3; ++star) {
      // The stars sit at x = 300, 324 and 348, so 20-wide images leave a gap of 4.
      Picture("Star", entry, {300.0f + 24.0f * static_cast<float>(star), 0.0f}, {20.0f, 20.0f}, "Star");
    }
    auto& label = Rect("Label", entry, {-300.0f, 0.0f}, {600.0f, 21.0f}).AddComponent<platform::Text>();
    // The row number makes each of the 40 labels a different string.
    label.text = "Level " + std::to_string(row) + " <color=#FFC040>BEST: 12345</color>";
    label.fontSize = 16.0f;
  }
  GameObject& grid = Rect("Grid", canvas, {860.0f, 0.0f}, {160.0f, 400.0f});
  auto& cells = grid.AddComponent<platform::GridLayoutGroup>();
  cells.cellSize = {64.0f, 64.0f};
  cells.constraintCount = 2;
  for (int icon = 0; icon < 20; ++icon) Picture("Cell", grid, {0.0f, 0.0f}, {64.0f, 64.0f}, "Coin");
}

void ui_frame_300_widgets_us(benchmark::State& state) {
  // Declared first and so destroyed last, after the router, the renderer and the draw list.
  platform::Engine engine({.contentDir = VELKOR_BENCH_DATA_DIR});
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<platform::Canvas>();
  BuildLevelList(canvas);
  platform::UiRouter router;
  router.SetScreenSize({1920.0f, 1080.0f});
  platform::UiRenderer renderer;
  platform::DrawList2D list;
  // One untimed pass gives the first press a tree to work on and keeps the cost of the first build
  // out of the measurement.
  router.Rebuild();
  renderer.Build(router.tree(), list);
  for (auto _ : state) {
    // 1560 is half the screen width plus the buttons' offset, 960 + 600, so the press aims at the
    // button column. The release follows at the same point, which lets every iteration start with
    // the pointer up.
    router.PointerDown(platform::UiRouter::kMousePointer, {1560.0f, 100.0f});
    router.PointerUp(platform::UiRouter::kMousePointer, {1560.0f, 100.0f});
    router.Rebuild();
    renderer.Build(router.tree(), list);
    benchmark::DoNotOptimize(list.indices.data());
  }
}
BENCHMARK(ui_frame_300_widgets_us)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
