/*
 * Follows template copies through the object pool: CreatePool makes idle copies, Spawn hands one
 * out or makes a fresh one, and Recycle puts it back or destroys it when its template has no pool.
 * The Pool functions work on a single PoolManager instance, which comes from a scene or is made on
 * first use. The tests check both the bookkeeping of idle and spawned copies and the order in
 * which instance, start-up pools and spawning objects wake.
 */
#include <gtest/gtest.h>

#include "maps/object_pool_extensions.h"
#include "maps/pool_manager.h"
#include "platform/scene/objects.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::Ref;
using platform::TemplateRef;
namespace Pool = ObjectPoolExtensions;

// Takes a copy of its template from the pool as it wakes.
class EarlySpawner : public platform::Component {
 public:
  // Has to be set before the object becomes active, because Awake reads it.
  TemplateRef prefab;
  // Stays null until Awake has run, which lets a test tell that the spawner really woke.
  GameObject* spawned = nullptr;
  void Awake() override { spawned = Pool::Spawn(prefab); }
};

class PoolTest : public EngineTest {
 protected:
  // Registered so that a scene file can contain a PoolManager, as the Pools scene does.
  PoolTest() { registry().Register<PoolManager>(); }
  static TemplateRef Load(std::string_view name) { return platform::Resources::Get().LoadTemplate(name); }
};

TEST_F(PoolTest, IdleCopiesAreReusedFirstInFirstOut) {
  const TemplateRef coin = Load("Coin");
  Pool::CreatePool(coin, 1);
  const Ref<GameObject> idle = Pool::GetPooled(coin).front();
  EXPECT_FALSE(idle->activeSelf());
  // Idle copies are parked, switched off, under the manager's own object.
  EXPECT_EQ(idle->parent(), &PoolManager::Instance()->gameObject());

  GameObject& road = GameObject::Create("Road");
  GameObject* first = Pool::Spawn(coin, &road, platform::Vector3{0, 0, 5});
  GameObject* second = Pool::Spawn(coin, &road);
  // The pool held one copy, so the first spawn takes it and the second has to make a new one. Both
  // count as spawned from the pool.
  EXPECT_EQ(first, idle.Get());
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->parent(), &road);
  EXPECT_FLOAT_EQ(first->transform().localPosition().z, 5.0f);
  EXPECT_EQ(Pool::CountSpawned(coin), 2);
  EXPECT_EQ(Pool::CountPooled(coin), 0);

  LogCapture log;
  Pool::Recycle(second);
  Pool::Recycle(first);
  EXPECT_EQ(log.Count(LogLevel::Info, "Recyvle"), 2u);
  // Copies join the end of the idle list and leave from its front. After recycling second and then
  // first, the next spawn returns second.
  EXPECT_EQ(Pool::GetPooled(coin), (PoolManager::ObjectList{second, first}));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(Pool::Spawn(coin), second);
}

TEST_F(PoolTest, TemplatesWithoutPoolAreCopiedAndDestroyed) {
  const TemplateRef coin = Load("Coin");
  GameObject* a = Pool::Spawn(coin);
  GameObject* b = Pool::Spawn(coin);
  EXPECT_NE(a, b);
  // Without a pool nothing is recorded, so the manager does not know the copy and recycling
  // destroys it.
  EXPECT_FALSE(PoolManager::IsSpawned(a));
  EXPECT_EQ(Pool::CountPooled(coin), 0);
  EXPECT_EQ(Pool::CountSpawned(coin), 0);
  const Ref<GameObject> ref = a;
  Pool::Recycle(a);
  EXPECT_TRUE(ref);  // destroyed at the end of the frame
  Frames();
  EXPECT_FALSE(ref);
}

TEST_F(PoolTest, CreatePoolKeepsTheFirstPoolAndTheTemplatesActiveFlag) {
  const TemplateRef coin = Load("Coin");
  const TemplateRef pair = Load("Pair");
  // An inactive template shows that making idle copies leaves the template's own flag as it was,
  // whether on or off.
  pair->SetActive(false);
  Pool::CreatePool(coin, 2);
  // A template that already has a pool keeps it: the count stays 2 and becomes neither 5 nor 7.
  // With the one copy of pair, the total over both pools is 3.
  Pool::CreatePool(coin, 5);
  Pool::CreatePool(pair, 1);
  EXPECT_EQ(Pool::CountPooled(coin), 2);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_FALSE(pair->activeSelf());
  EXPECT_EQ(PoolManager::CountAllPooled(), 3);
  pair->SetActive(true);

  const TemplateRef nested = Load("Nested");
  Pool::CreatePool(nested);  // an empty pool: spawns are still recorded
  EXPECT_EQ(Pool::CountPooled(nested), 0);
  EXPECT_TRUE(PoolManager::IsSpawned(Pool::Spawn(nested)));

  // No template: no pool, no copy, no line.
  const int copies = PoolManager::Instance()->gameObject().childCount();
  // Captures from here on, so the empty log below speaks only for the calls with a null template.
  LogCapture log;
  Pool::CreatePool(nullptr, 3);
  EXPECT_EQ(PoolManager::CountAllPooled(), 3);
  EXPECT_EQ(Pool::CountPooled(nullptr), 0);
  EXPECT_EQ(PoolManager::Instance()->gameObject().childCount(), copies);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolTest, ListsReplaceOrAppend) {
  const TemplateRef coin = Load("Coin");
  Pool::CreatePool(coin, 2);
  GameObject& other = GameObject::Create("Other");
  const PoolManager::ObjectList earlier{&other};
  EXPECT_EQ(Pool::GetPooled(coin).size(), 2u);
  // Without the append flag the list passed in is replaced, giving 2 entries. With it the earlier
  // entry stays in front and the idle copies follow: 1 + 2 = 3.
  EXPECT_EQ(Pool::GetPooled(coin, earlier).size(), 2u);
  const auto appended = Pool::GetPooled(coin, earlier, true);
  ASSERT_EQ(appended.size(), 3u);
  EXPECT_EQ(appended.front(), &other);

  Pool::Spawn(coin);
  // One earlier entry plus the one copy just spawned.
  EXPECT_EQ(Pool::GetSpawned(coin, earlier, true).size(), 2u);
  EXPECT_EQ(Pool::GetSpawned(coin).size(), 1u);
}

TEST_F(PoolTest, DestroyedCopiesAreSkippedOrReportedAndDestroyPooledEmptiesThePool) {
  const TemplateRef coin = Load("Coin");
  Pool::CreatePool(coin, 2);
  const auto idle = Pool::GetPooled(coin);
  // Destroys an idle copy behind the pool's back; its entry is still in the list when the next
  // spawn reaches it.
  platform::DestroyImmediate(*idle[0]);
  EXPECT_EQ(Pool::Spawn(coin), idle[1].Get());  // the destroyed copy is dropped

  GameObject& level = GameObject::Create("Level");
  // The copy hangs under the level and dies with it. The Ref notices this, so Recycle gets no live
  // object and logs an error.
  Ref<GameObject> onLevel = Pool::Spawn(coin, &level);
  platform::DestroyImmediate(level);
  LogCapture log;
  Pool::Recycle(onLevel.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NullReference key on Recycle"));

  Pool::DestroyAll(coin);
  EXPECT_EQ(Pool::CountPooled(coin), 0);
  EXPECT_EQ(Pool::CountSpawned(coin), 0);
  // DestroyAll removes the copies but keeps the pool itself. That is why this fresh copy is
  // recorded as spawned; without a pool it would not be.
  GameObject* fresh = Pool::Spawn(coin);
  EXPECT_TRUE(PoolManager::IsSpawned(fresh));
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(PoolTest, ComponentTypedFormsUseTheComponentsObject) {
  const TemplateRef pair = Load("Pair");
  Pool::CreatePool(pair, 1);
  // Returns the component of the new copy instead of its object. The label shows that it is the
  // one on the root.
  Probe* probe = Pool::Spawn<Probe>(pair, platform::Vector3{1, 0, 0});
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "root");
  // Recycling through the component returns the whole object, so the pool is back to one idle
  // copy.
  Pool::Recycle(probe);
  EXPECT_EQ(Pool::CountPooled(pair), 1);
}

TEST_F(PoolTest, StartupPoolsOfASceneAreCreatedOnceByTheOneInstance) {
  world().scenes().LoadSceneNow("Pools");
  Frames();
  EXPECT_EQ(Pool::CountPooled(Load("Coin")), 3);
  EXPECT_EQ(Pool::CountPooled(Load("Pair")), 1);
  PoolManager& pools = *PoolManager::Instance();
  EXPECT_EQ(pools.gameObject().name(), "Pools");
  EXPECT_TRUE(pools.gameObject().scene()->isPersistent());
  // Asking again must add nothing: the count stays 3.
  PoolManager::CreateStartupPools(pools);
  EXPECT_EQ(Pool::CountPooled(Load("Coin")), 3);
}

// A group woken at once, as a scene loads: the authored pool is the instance whether
// it wakes before or after a sibling that spawns from it; a spawn before the pool has
// made its startup copies is a fresh copy.
TEST_F(PoolTest, AuthoredPoolServesTheGroupItWakesWithInEitherOrder) {
  const TemplateRef coin = Load("Coin");
  struct Case {
    bool spawnerFirst;
    int pooled;
    bool spawnedFromPool;
  };
  // The pool starts with 2 copies. If the spawner wakes first, it gets a fresh copy and 2 stay
  // idle; if it wakes last, it takes one of them and 1 is left.
  for (const Case& c : {Case{true, 2, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(c.spawnerFirst ? "spawner first" : "spawner last");
    GameObject& group = GameObject::Create("Group");
    // Keeps Awake from running while the children are added, so the template and the start-up list
    // can be filled in first.
    group.SetActive(false);
    const auto addSpawner = [&] {
      auto& spawner = GameObject::Create("Spawner", &group).AddComponent<EarlySpawner>();
      spawner.prefab = coin;
      return &spawner;
    };
    // The order in which the children are added is the order in which they wake.
    EarlySpawner* spawner = c.spawnerFirst ? addSpawner() : nullptr;
    auto& authored = GameObject::Create("Pools", &group).AddComponent<PoolManager>();
    authored.startupPools = {{2, coin}};
    if (!c.spawnerFirst) spawner = addSpawner();

    LogCapture log;
    group.SetActive(true);
    // An empty log means no replacement instance was made, as that would give a warning. The
    // streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(PoolManager::Instance(), &authored);
    EXPECT_TRUE(authored.gameObject().scene()->isPersistent());
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(PoolManager::IsSpawned(spawner->spawned), c.spawnedFromPool);
    EXPECT_EQ(Pool::CountPooled(coin), c.pooled);
    platform::DestroyImmediate(group);
    platform::DestroyImmediate(*spawner->spawned);
  }
}

TEST_F(PoolTest, PoolIsMadeOnFirstUseWhenNoSceneHasOne) {
  LogCapture log;
  Pool::CreatePool(Load("Coin"), 1);
  // The instance made on demand is named after its class, unlike an authored one, which keeps its
  // scene name.
  EXPECT_EQ(PoolManager::Instance()->gameObject().name(), "PoolManager");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Singleton] Class velkor::PoolManager not found! Create empty instance"));
}

}  // namespace
}  // namespace velkor::testing
