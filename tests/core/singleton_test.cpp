/*
 * Checks four ways a class can offer its single instance. SingletonBind finds a component already
 * in the scene, SingletonFreeAlive makes an object when it finds none, SingletonResources builds
 * one from a template, and Singleton makes a plain object outside the scene. Small classes stand
 * in for users of each base, and the tests compare the instances returned, the state of their
 * objects and the messages captured in the log.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace velkor::testing {
namespace {

using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;

class BindThing : public SingletonBind<BindThing> {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::BindThing";
};

class FreeThing : public SingletonFreeAlive<FreeThing> {
 public:
  // The warning quotes this full name, while the object made for the instance is called only
  // FreeThing, the part after the last "::".
  static constexpr std::string_view TypeName = "velkor::testing::FreeThing";
};

class ResourceThing : public SingletonResources<ResourceThing> {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::ResourceThing";
  // Makes the path worked out by the base class available to the test.
  static std::string Path() { return PrefabPath(); }
};

class EmptyResource : public SingletonResources<EmptyResource> {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::EmptyResource";
};

class MissingResource : public SingletonResources<MissingResource> {
 public:
  static constexpr std::string_view TypeName = "velkor::testing::MissingResource";
};

class Counter : public Singleton<Counter> {
 public:
  int initializeCalls = 0;
  bool isInitialized() const { return initialized; }

 protected:
  // Counts the call, then runs the base version, since this class never sets initialized itself.
  void Initialize() override {
    ++initializeCalls;
    Singleton<Counter>::Initialize();
  }
};

// Reads both instances as it wakes.
class InstanceUser : public platform::Component {
 public:
  // Both stay null until Awake, so the test sees what each lookup gave at the moment of waking.
  BindThing* bound = nullptr;
  FreeThing* free = nullptr;
  void Awake() override {
    bound = BindThing::Instance();
    free = FreeThing::Instance();
  }
};

class SingletonTest : public EngineTest {
 protected:
  SingletonTest() { registry().Register<ResourceThing>(); }
};

TEST_F(SingletonTest, SecondBindComponentIsRejectedAndTheFirstFoundAgain) {
  GameObject& first = GameObject::Create("First");
  BindThing& kept = first.AddComponent<BindThing>();
  EXPECT_EQ(BindThing::Instance(), &kept);

  // Capturing starts after the first component is in place, so the warning can only come from the
  // second.
  LogCapture log;
  GameObject& second = GameObject::Create("Second");
  // The returned reference is not kept, because the component's object is destroyed in the course
  // of this call.
  second.AddComponent<BindThing>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[MonoSingleton] Class velkor::testing::BindThing is initialized multiple times"));
  EXPECT_FALSE(second.IsAlive());  // destroyed at once
  EXPECT_EQ(BindThing::Instance(), &kept);
}

TEST_F(SingletonTest, BindInstanceIsFoundBeforeItWakesButNotWhenInactive) {
  GameObject& holder = GameObject::Create("Holder");
  // Switched off before the component is added, so that the component does not wake on being
  // added.
  holder.SetActive(false);
  holder.AddComponent<BindThing>();
  LogCapture log;
  EXPECT_EQ(BindThing::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Singleton] Class velkor::testing::BindThing must be added to scene before run!"));
  holder.SetActive(true);
  EXPECT_EQ(BindThing::Instance(), holder.GetComponent<BindThing>());
}

// A group woken at once (an object activated with its children, as a scene loads):
// the instances are found by their active flags whether they wake before or after
// their user.
TEST_F(SingletonTest, InstancesInTheGroupBeingWokenAreFoundInEitherOrder) {
  for (const bool userFirst : {true, false}) {
    SCOPED_TRACE(userFirst ? "user first" : "user last");
    GameObject& group = GameObject::Create("Group");
    // An inactive parent keeps the children added below from waking one by one; SetActive(true)
    // then wakes them together.
    group.SetActive(false);
    // The order of creation is what the two rounds vary: the user is made either before or after
    // the holder of the instances.
    const auto addUser = [&group] { return &GameObject::Create("User", &group).AddComponent<InstanceUser>(); };
    InstanceUser* user = userFirst ? addUser() : nullptr;
    GameObject& holder = GameObject::Create("Holder", &group);
    BindThing& bound = holder.AddComponent<BindThing>();
    FreeThing& free = holder.AddComponent<FreeThing>();
    if (!userFirst) user = addUser();

    LogCapture log;
    group.SetActive(true);
    EXPECT_EQ(user->bound, &bound);
    EXPECT_EQ(user->free, &free);
    EXPECT_TRUE(holder.IsAlive());
    // An empty log shows that FreeThing was found and not made anew, which would have logged a
    // warning. The message calls front() only when the check fails, so never on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    // Clears the instances before the next round, where a second BindThing would otherwise be
    // rejected as a duplicate.
    platform::DestroyImmediate(group);
  }
}

TEST_F(SingletonTest, FreeInstanceIsMadeOnceOnAnObjectNamedAfterTheClassThatSurvivesLoads) {
  LogCapture log;
  FreeThing* made = FreeThing::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(FreeThing::Instance(), made);
  // Two accesses, one warning: the second found the object made by the first.
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "[Singleton] Class velkor::testing::FreeThing not found! Create empty instance"),
            1u);
  EXPECT_EQ(made->gameObject().name(), "FreeThing");
  EXPECT_TRUE(made->gameObject().scene()->isPersistent());

  // With the instance destroyed, the next access has to make a living one and not hand back the
  // old pointer.
  platform::DestroyImmediate(made->gameObject());
  FreeThing* remade = FreeThing::Instance();
  EXPECT_NE(remade, nullptr);
  EXPECT_TRUE(remade->IsAlive());
}

TEST_F(SingletonTest, ResourceInstanceComesFromItsTemplateOrLogsTheWrongPath) {
  EXPECT_EQ(ResourceThing::Path(), "Prefabs/ResourceThing/ResourceThing");
  ResourceThing* made = ResourceThing::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "ResourceThing");

  struct Case {
    // Lambdas without captures convert to this pointer type, and returning the base Component lets
    // two unrelated classes share one table.
    platform::Component* (*instance)();
    const char* error;
  };
  for (const Case& c : {Case{[]() -> platform::Component* { return MissingResource::Instance(); },
                             "[MissingResource] Wrong resources path: Prefabs/MissingResource/MissingResource!"},
                        Case{[]() -> platform::Component* { return EmptyResource::Instance(); },
                             "[EmptyResource] Wrong resources path: Prefabs/EmptyResource/EmptyResource!"}}) {
    LogCapture log;
    EXPECT_EQ(c.instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
  }
  // The failed lookup must not leave a component behind in the scene.
  EXPECT_EQ(platform::FindObjectOfType<MissingResource>(), nullptr);
}

TEST_F(SingletonTest, APlainInstanceIsMadeAndInitializedOnceOnFirstAccess) {
  Counter& counter = Counter::Instance();
  EXPECT_EQ(&Counter::Instance(), &counter);
  // Instance() has run twice by now, but only the first access initializes.
  EXPECT_EQ(counter.initializeCalls, 1);
  EXPECT_TRUE(counter.isInitialized());
}

}  // namespace
}  // namespace velkor::testing
