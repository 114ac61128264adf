/*
 * Exercises map loading inside a running game: records in a MapData become copies of templates
 * under two parent objects, and loading again replaces them. Most tests build their own map with
 * MakeMap, call LoadMap, and step frames before counting components across the world, since
 * recycled copies may be destroyed only at a frame's end. Later tests use the level scenes' own
 * MapManager, the start-up pools and, for a refused layout, a separate engine. The template list
 * comes from Prefabs and has to be assigned to a map before it loads.
 */
#include "maps/map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "maps/item_base.h"
#include "maps/map_manager.h"
#include "maps/object_pool_extensions.h"
#include "maps/obstacle_base.h"
#include "maps/prefab_cache.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"
#include "support/game_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
namespace Pool = ObjectPoolExtensions;

// Compares each component on its own, so a failure shows which axis is off. Positions use the
// default 0.001; callers pass 0.01 for angles.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Children keep their sibling order here, although the caller puts them into a set.
std::vector<Ref<GameObject>> ChildrenOf(const GameObject& parent) {
  std::vector<Ref<GameObject>> children;
  for (int i = 0; i < parent.childCount(); ++i) children.emplace_back(&parent.GetChild(i));
  return children;
}

// The game's own templates on a level's road, with maps made by the tests.
class MapTest : public GameFixture {
 protected:
  void SetUp() override { Start("Level0"); }

  // The game's template list, as the controller holds it.
  PrefabCache& Prefabs() {
    // Made on first use and then shared within a test. A Ref turns false once its object is
    // destroyed, so if a scene change takes the list away, the next call makes another one instead
    // of handing out a dead reference.
    if (!prefabs_) {
      const platform::TemplateRef cache = platform::Resources::Get().LoadTemplate("PrefabCache");
      prefabs_ = platform::Instantiate(*cache).GetComponent<PrefabCache>();
    }
    return *prefabs_;
  }

  // Builds a map that is ready to load but still empty; each test calls LoadMap itself, after
  // posing the parents. Both parents are children of the map's object, so destroying that object
  // removes them and the copies under them as well.
  Map& MakeMap(MapData data) {
    GameObject& object = GameObject::Create("TestMap");
    Map& map = object.AddComponent<Map>();
    map.TranItem = &GameObject::Create("Items", &object);
    map.TranObstacle = &GameObject::Create("Obstacles", &object);
    map.prefabs = &Prefabs();
    map.data = std::move(data);
    return map;
  }

  template <class T>
  static int CountActive() {
    int count = 0;
    // The predicate answers false even for a match, so the search does not stop at the first one
    // and the lambda can count them all. The cast also accepts classes derived from T.
    platform::FindComponent([&count](platform::Component& component) {
      count += dynamic_cast<T*>(&component) != nullptr ? 1 : 0;
      return false;
    });
    return count;
  }

 private:
  Ref<PrefabCache> prefabs_;
};

// Kinds are mixed and differ in order between the two lists, and no two records share a position.
// A copy placed from the wrong record, or from the wrong template, therefore shows up as a
// mismatch.
MapData FiveRecords() {
  MapData data;
  data.items = {
      {typeItem::Coins, {1, 9, 10}, {0, 0, 0}, {1, 1, 1}},
      {typeItem::SpeedUp, {2, 9, 20}, {0, 90, 0}, {2, 2, 2}},
      {typeItem::Coins, {3, 9, 30}, {10, 20, 30}, {1, 1, 1}},
  };
  data.obstacles = {
      {typeObstacke::changDirControl, {4, 9, 40}, {0, 90, 0}, {1, 3, 1}},
      {typeObstacke::Cube, {5, 9, 50}, {0, 0, 0}, {1, 1, 1}},
  };
  return data;
}

// Every record gets a copy of its kind's template (index 1 for SpeedUp and
// changDirControl) at the record's world position, world rotation and local scale,
// whatever the pose of the parents; loading again, in the same frame or later,
// leaves one copy per record.
TEST_F(MapTest, PlacesOneCopyOfItsKindPerRecordAtTheRecordsWorldValues) {
  // The unrotated parent tests the offset alone, the tilted one offset and rotation together. With
  // the parent at (100, -5, 7) and no rotation, the first coin's world position (1, 9, 10) needs
  // the local position (-99, 14, 3); writing the record straight into the local position would put
  // the coin at (101, 4, 17).
  const platform::Quaternion parentRotations[] = {platform::QuaternionIdentity, platform::Euler({30, 45, 10})};
  for (const platform::Quaternion& parentRotation : parentRotations) {
    Map& map = MakeMap(FiveRecords());
    for (GameObject* parent : {map.TranItem.Get(), map.TranObstacle.Get()}) {
      parent->transform().SetLocalPosition({100, -5, 7});
      parent->transform().SetLocalRotation(parentRotation);
    }
    // Load 0 fills empty parents, load 1 replaces the copies twice before a frame has passed, and
    // load 2 replaces them once more after it.
    for (int load = 0; load < 3; ++load) {
      SCOPED_TRACE(load);
      map.LoadMap();
      if (load == 1) map.LoadMap();  // twice in one frame
      // A recycled copy without a pool lives on until the frame ends, so the world-wide counts
      // below are right only after this step.
      StepFrames(1);
      ASSERT_EQ(map.TranItem->childCount(), 3);
      ASSERT_EQ(map.TranObstacle->childCount(), 2);
      // Counts the whole world, not just this map's children, so a copy left behind under another
      // parent would be found too.
      EXPECT_EQ(CountActive<ItemBase>(), 3);  // the copies recycled before are gone
      EXPECT_EQ(CountActive<ObstacleBase>(), 2);
      const char* itemNames[] = {"Coin", "SpeedUp", "Coin"};
      for (int i = 0; i < 3; ++i) {
        const GameObject& copy = map.TranItem->GetChild(i);
        // Child i belongs to record i: loading keeps the order of the records.
        const ItemInfo& record = map.data.items[static_cast<std::size_t>(i)];
        EXPECT_EQ(copy.name(), itemNames[i]);
        EXPECT_EQ(copy.GetComponent<ItemBase>()->type, record.ItemType);
        ExpectNear(copy.transform().position(), record.ItemPosition);
        ExpectNear(copy.transform().eulerAngles(), record.ItemRotation, 0.01f);
        // Scale is a local value and is not converted through the parent, so it is compared
        // exactly, unlike position and angles.
        EXPECT_EQ(copy.transform().localScale(), record.ItemScale);
      }
      const char* obstacleNames[] = {"DirectionChanger", "Cube"};
      for (int i = 0; i < 2; ++i) {
        const GameObject& copy = map.TranObstacle->GetChild(i);
        const ObstacleInfo& record = map.data.obstacles[static_cast<std::size_t>(i)];
        EXPECT_EQ(copy.name(), obstacleNames[i]);
        EXPECT_EQ(copy.GetComponent<ObstacleBase>()->type, record.ObsType);
        ExpectNear(copy.transform().position(), record.ObsPosition);
        ExpectNear(copy.transform().eulerAngles(), record.ObsRotation, 0.01f);
        EXPECT_EQ(copy.transform().localScale(), record.ObsScale);
      }
    }
    // Removes this map with its copies before the next rotation builds another; otherwise the
    // counts of 3 and 2 would include both maps.
    platform::DestroyImmediate(map.gameObject());
    StepFrames(1);
  }
}

// Authoring a layout from placed copies records what placing it gave them: each
// copy's kind, world position, world rotation and local scale.
TEST_F(MapTest, AuthoringFromThePlacedCopiesGivesBackTheirRecords) {
  Map& map = MakeMap(FiveRecords());
  // One parent is turned and the other moved, so local and world values differ. Authoring from
  // local positions or rotations would fail the comparisons below.
  map.TranItem->transform().SetLocalRotation(platform::Euler({0, 30, 5}));
  map.TranObstacle->transform().SetLocalPosition({-20, 3, 0});
  map.LoadMap();
  // Filled from the children in sibling order, which is why record i can be compared with record i
  // of the source.
  MapData authored;
  for (int i = 0; i < map.TranItem->childCount(); ++i) {
    authored.AddItemData(*map.TranItem->GetChild(i).GetComponent<ItemBase>());
  }
  for (int i = 0; i < map.TranObstacle->childCount(); ++i) {
    authored.AddObstacle(*map.TranObstacle->GetChild(i).GetComponent<ObstacleBase>());
  }
  ASSERT_EQ(authored.items.size(), map.data.items.size());
  ASSERT_EQ(authored.obstacles.size(), map.data.obstacles.size());
  for (std::size_t i = 0; i < authored.items.size(); ++i) {
    EXPECT_EQ(authored.items[i].ItemType, map.data.items[i].ItemType);
    ExpectNear(authored.items[i].ItemPosition, map.data.items[i].ItemPosition);
    ExpectNear(authored.items[i].ItemRotation, map.data.items[i].ItemRotation, 0.01f);
    EXPECT_EQ(authored.items[i].ItemScale, map.data.items[i].ItemScale);
  }
  for (std::size_t i = 0; i < authored.obstacles.size(); ++i) {
    EXPECT_EQ(authored.obstacles[i].ObsType, map.data.obstacles[i].ObsType);
    ExpectNear(authored.obstacles[i].ObsPosition, map.data.obstacles[i].ObsPosition);
    ExpectNear(authored.obstacles[i].ObsRotation, map.data.obstacles[i].ObsRotation, 0.01f);
    EXPECT_EQ(authored.obstacles[i].ObsScale, map.data.obstacles[i].ObsScale);
  }
  // Empties the item and the obstacle list in a single call.
  authored.DeleteData();
  EXPECT_TRUE(authored.items.empty());
  EXPECT_TRUE(authored.obstacles.empty());
}

TEST_F(MapTest, EmptyLayoutClearsBothParents) {
  Map& map = MakeMap(FiveRecords());
  map.LoadMap();
  map.data = MapData{};
  map.LoadMap();
  // Checked before any frame runs: the old copies must leave their parents at once, even though
  // their destruction may wait. The component counts follow after a step for that reason.
  EXPECT_EQ(map.TranItem->childCount(), 0);
  EXPECT_EQ(map.TranObstacle->childCount(), 0);
  StepFrames(1);
  EXPECT_EQ(CountActive<ItemBase>(), 0);
  EXPECT_EQ(CountActive<ObstacleBase>(), 0);
}

// A body moving through a coin and a cube switches them off only from the ship's
// layer (9, "SpaceShip"); the next load places both again.
TEST_F(MapTest, ItemsAndObstaclesSwitchOffOnlyForTheShipsLayer) {
  MapData data;
  data.items = {{typeItem::Coins, {0, 9, 10}, {0, 0, 0}, {1, 1, 1}}};
  data.obstacles = {{typeObstacke::Cube, {0, 9, 20}, {0, 0, 0}, {1, 1, 1}}};
  Map& map = MakeMap(data);
  struct Case {
    int layer;
    bool switchedOff;
  };
  // Layers 0, 8 and 16 must leave both objects on. The layer 9 case comes last, so the coin and
  // the cube are still off when the reload after the loop is tested.
  for (const Case& layerCase : {Case{0, false}, Case{8, false}, Case{16, false}, Case{9, true}}) {
    SCOPED_TRACE(layerCase.layer);
    // Loads afresh for each layer, so the result of one case cannot carry over into the next.
    map.LoadMap();
    GameObject& body = GameObject::Create("Body");
    body.SetLayer(layerCase.layer);
    body.transform().SetPosition({0, 9, 0});
    body.AddComponent<platform::Rigidbody>();
    body.AddComponent<platform::SphereCollider>();
    // Lets physics run with the body at z = 0 before it is moved. Its way to z = 30 then crosses
    // the coin at z = 10 and the cube at z = 20.
    StepSeconds(0.05f);
    body.transform().SetPosition({0, 9, 30});
    StepSeconds(0.05f);
    // An object that was switched off is still a child of its parent, so it can be looked up by
    // index and asked for its state.
    EXPECT_EQ(map.TranItem->GetChild(0).activeSelf(), !layerCase.switchedOff);
    EXPECT_EQ(map.TranObstacle->GetChild(0).activeSelf(), !layerCase.switchedOff);
    // Takes the body away before the next load, so that it cannot touch the new copies.
    platform::DestroyImmediate(body);
  }
  map.LoadMap();
  EXPECT_TRUE(map.TranItem->GetChild(0).activeSelf());
  EXPECT_TRUE(map.TranObstacle->GetChild(0).activeSelf());
}

// The list holds the templates by kind, the hulls by ShipId, a sky per level and the
// destruction effect; a direction changer without an authored time inverts for 5 s.
TEST_F(MapTest, PrefabCacheHoldsEachTemplateAtItsIndex) {
  const PrefabCache& prefabs = Prefabs();
  ASSERT_EQ(prefabs.items.size(), 2u);
  ASSERT_EQ(prefabs.obstacles.size(), 2u);
  // Asks for each template by kind and reads the kind stored on its root, so two entries in
  // swapped order would fail.
  for (const typeItem kind : {typeItem::Coins, typeItem::SpeedUp}) {
    EXPECT_EQ(prefabs.GetItemPrefab(kind)->root().GetComponent<ItemBase>()->type, kind);
  }
  for (const typeObstacke kind : {typeObstacke::Cube, typeObstacke::changDirControl}) {
    EXPECT_EQ(prefabs.GetObsPrefab(kind)->root().GetComponent<ObstacleBase>()->type, kind);
  }
  EXPECT_FLOAT_EQ(prefabs.GetObsPrefab(typeObstacke::changDirControl)->root().GetComponent<ObstacleBase>()->TimeUse(),
                  5.0f);
  // The same 5 s must hold for a plain default-constructed obstacle, not just for the template.
  EXPECT_FLOAT_EQ(ObstacleBase{}.TimeUse(), 5.0f);
  EXPECT_EQ(prefabs.skinShip.size(), 3u);
  EXPECT_NE(prefabs.GetSkin(static_cast<int>(ShipId::skin2)), nullptr);
  const platform::SkyTheme themes[] = {platform::SkyTheme::Ocean, platform::SkyTheme::Space,
                                       platform::SkyTheme::Cloud};
  for (int level = 0; level < 3; ++level) EXPECT_EQ(prefabs.GetMatSkyBox(level)->theme, themes[level]);
  EXPECT_NE(prefabs.parShip->root().GetComponent<platform::ParticleSystem>(), nullptr);
  // Outside the lists: nothing, and one error line each.
  EXPECT_EQ(prefabs.GetSkin(3), nullptr);
  EXPECT_EQ(prefabs.GetMatSkyBox(-1), nullptr);
  EXPECT_TRUE(LogContains(platform::LogLevel::Error, "[PrefabCache] no hull template at index 3"));
  EXPECT_TRUE(LogContains(platform::LogLevel::Error, "[PrefabCache] no sky material at index -1"));
}

// Each level scene's manager loads its own layout: the load line, then every record
// placed under the scene's parents.
TEST_F(MapTest, EachLevelsManagerLoadsItsLayout) {
  for (int level = 0; level < 3; ++level) {
    const std::string scene = "Level" + std::to_string(level);
    SCOPED_TRACE(scene);
    // Each pass replaces the level before it, so the manager and its map are fetched anew after
    // the scene has loaded.
    game().LoadScene(scene);
    StepFrames(1);
    ASSERT_TRUE(MapManager::Instance());
    Map& map = *MapManager::Instance()->curMap;
    EXPECT_EQ(map.level, level);
    // Without these two checks an empty layout would pass the size comparisons below as 0 equal to
    // 0.
    EXPECT_GT(map.data.items.size(), 0u);
    EXPECT_GT(map.data.obstacles.size(), 0u);
    // Set before LoadMap, which takes its templates from this list.
    map.prefabs = &Prefabs();
    MapManager::Instance()->LoadMap();
    EXPECT_TRUE(LogContains(platform::LogLevel::Info, "load map : " + std::to_string(level)));
    EXPECT_EQ(static_cast<std::size_t>(map.TranItem->childCount()), map.data.items.size());
    EXPECT_EQ(static_cast<std::size_t>(map.TranObstacle->childCount()), map.data.obstacles.size());
  }
}

// With the start-up pools of the first scene, a run takes its copies from the idle
// ones and the next run takes back the very same copies: no new object is made.
TEST_F(MapTest, RunsReuseThePooledCopies) {
  // Starting without a scene name goes through the first scene, whose pools must exist before the
  // level is entered.
  Start();
  game().LoadScene("Level2");
  StepFrames(1);
  Map& map = *MapManager::Instance()->curMap;
  map.prefabs = &Prefabs();
  // Collected before the first load, while the copies are still idle; afterwards the ones in use
  // would be missing from it.
  std::set<const GameObject*> idle;
  for (const platform::TemplateRef& prefab : {Prefabs().items[0], Prefabs().items[1], Prefabs().obstacles[0],
                                              Prefabs().obstacles[1]}) {
    for (const Ref<GameObject>& copy : Pool::GetPooled(prefab)) idle.insert(copy.Get());
  }
  // Gathers the objects under both parents by address. As a set it ignores order, so a copy may
  // serve a different record in the next run.
  const auto placed = [&map] {
    std::set<const GameObject*> objects;
    for (const GameObject* parent : {map.TranItem.Get(), map.TranObstacle.Get()}) {
      for (const Ref<GameObject>& copy : ChildrenOf(*parent)) objects.insert(copy.Get());
    }
    return objects;
  };
  map.LoadMap();
  const std::set<const GameObject*> firstRun = placed();
  EXPECT_EQ(firstRun.size(), map.data.items.size() + map.data.obstacles.size());
  // std::includes needs both ranges sorted, which the sets provide. It holds only if the idle
  // copies were enough for all records; one fresh copy would break it.
  EXPECT_TRUE(std::includes(idle.begin(), idle.end(), firstRun.begin(), firstRun.end()));
  StepFrames(1);
  map.LoadMap();
  EXPECT_EQ(placed(), firstRun);
}

// A layout the loader refuses keeps its level from loading: one error line, and the
// scene before it stays.
TEST(MapSceneTest, BadLayoutKeepsTheLevelFromLoading) {
  // Created before the engine, so that it also captures lines logged during set-up and loading.
  platform::LogCapture log;
  platform::Engine engine({.contentDir = VELKOR_TEST_DATA_DIR "/maps/content"});
  platform::AddPhysics(engine);
  // Registered before the first scene loads, because a scene can only build component types the
  // registry knows.
  RegisterGameComponents(engine.world().registry());
  platform::SceneManager& scenes = engine.world().scenes();
  // This load takes effect at once, while LoadScene below is a request carried out during the
  // engine step. The name is therefore checked after that step.
  scenes.LoadSceneNow("Start");
  scenes.LoadScene("BadLayout");
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(scenes.ActiveSceneName(), "Start");
  // The expected line is the file's path followed by the loader's own message, so the log must
  // name the exact record that was refused.
  const std::string error = VELKOR_TEST_DATA_DIR
      "/maps/content/maps/KindBeyondList.json: /obstacles/1/ObsType: expected one of Cube, changDirControl (or "
      "template index 0 … 1)";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, error));
}

}  // namespace
}  // namespace velkor::testing
