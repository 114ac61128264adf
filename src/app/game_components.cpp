/*
 * Fills one world's component registry with the types that scene data can use: the game's own
 * classes, the platform's audio source and, through two helper calls, the platform's interface and
 * render types. GameEngine runs it on its first world before it adds a system, and again after
 * each RenewWorld, because the renewed world's registry has to be filled anew. Nothing is kept
 * here between calls; all state goes into the registry passed in.
 */
#include "app/game_components.h"

#include "ads/advert_manager.h"
#include "audio/music_manager.h"
#include "audio/sfx_manager.h"
#include "core/game_define.h"
#include "flow/countdown_panel.h"
#include "maps/track.h"
#include "flow/vehicle_controller.h"
#include "maps/item_base.h"
#include "maps/map.h"
#include "maps/map_manager.h"
#include "maps/obstacle_base.h"
#include "maps/pool_manager.h"
#include "maps/prefab_cache.h"
#include "maps/road/finish_arch.h"
#include "maps/road/track_builder.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_components.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_components.h"
#include "scenery/scenery.h"
#include "scoring/ui_effects.h"
#include "ship/booster_direction.h"
#include "ship/camera_controller.h"
#include "ship/chase_field_of_view.h"
#include "ship/hover_shadow.h"
#include "ship/keyboard_pilot.h"
#include "ship/ship_sound.h"
#include "ship/vehicle.h"
#include "shop/ship_shop.h"
#include "shop/shop_panel.h"
#include "ui/binding_row.h"
#include "ui/button_alpha_color.h"
#include "ui/coin_balance.h"
#include "ui/controls_page.h"
#include "ui/level.h"
#include "ui/menu_button.h"
#include "ui/new_item_unlocked.h"
#include "ui/notice_panel.h"
#include "ui/panel_confirm.h"
#include "ui/setting_panel.h"
#include "ui/world_label.h"

namespace velkor {

// Physics types are not in this list: RenewWorld registers them with a separate call just before
// this one. A new game component needs its header included above and one line here, which then
// serves both the first world and the renewed ones.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameDefine>();
  registry.Register<PoolManager>();
  registry.Register<PrefabCache>();
  registry.Register<ItemBase>();
  registry.Register<ObstacleBase>();
  registry.Register<Map>();
  registry.Register<MapManager>();
  registry.Register<Track>();
  registry.Register<TrackBuilder>();
  registry.Register<FinishArch>();
  registry.Register<Scenery>();
  registry.Register<AdvertManager>();
  // The one platform type registered singly here; the others come in through the two group calls
  // below.
  registry.Register<platform::AudioSource>();
  registry.Register<MusicManager>();
  registry.Register<SFXManager>();
  // These two calls add whole groups to the same registry, so a type that belongs to the
  // platform's interface or rendering is added in its helper and not here.
  platform::RegisterUiComponents(registry);
  platform::RegisterRenderComponents(registry);
  registry.Register<CameraController>();
  registry.Register<ChaseFieldOfView>();
  registry.Register<HoverShadow>();
  registry.Register<Vehicle>();
  registry.Register<ShipSound>();
  registry.Register<KeyboardPilot>();
  registry.Register<BoosterDirection>();
  registry.Register<FrameBase>();
  registry.Register<PanelConfirm>();
  registry.Register<ShipShop>();
  registry.Register<NoticePanel>();
  registry.Register<NewItemUnlocked>();
  registry.Register<ButtonAlphaColor>();
  registry.Register<SettingPanel>();
  registry.Register<ControlsPage>();
  registry.Register<BindingRow>();
  registry.Register<ShopPanel>();
  registry.Register<WorldLabel>();
  registry.Register<LEVEL>();
  registry.Register<MenuButton>();
  registry.Register<CoinBalance>();
  registry.Register<CoundownPanel>();
  registry.Register<UI_Effects>();
  registry.Register<VehicleController>();
}

}  // namespace velkor
