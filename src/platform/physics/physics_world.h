#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/ref.h"

// Internal to the physics library: game code sees only the public headers.
namespace velkor::platform {

class Collider;
class GameObject;
class Rigidbody;

// The Bullet collision world (collision only, no dynamics) with one collision object
// per collider taking part, and the contact pairs of the movers.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine; nullptr when it has none.
  static PhysicsWorld* Current();

  void Add(Collider& collider);
  // Leaves at once: its pairs are dropped without callbacks.
  void Remove(Collider& collider);
  // Reads whether the colliders below `object` belong to a mover again.
  void RefreshBodies(GameObject& object);

  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    int layerMask);
  void SyncTransforms();
  // Sweeps every mover from its previous pose to its pose now and calls the enter and
  // exit hooks of the pairs that began or stopped touching.
  void Step();

 private:
  struct Entry;
  struct ContactEvent;

  // Colliders join the broadphase tree one by one, which can leave it a long chain;
  // it is rebuilt balanced before the next query after any joined.
  void BalanceTree();
  // The one collision object whose layer is in `layerMask`, or nullptr when there
  // are none or several.
  btCollisionObject* SoleObjectIn(int layerMask);
  void Place(Entry& entry, const btTransform& pose);
  void Sweep(Entry& mover);
  bool Touches(Entry& mover, Entry& other);
  static void Dispatch(const ContactEvent& event);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btNullPairCache> pairCache_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<int> freeSlots_;
  std::vector<int> movers_;
  bool treeDirty_ = false;
  // Colliders taking part per layer, and the one of a layer that has exactly one
  // (nullptr until looked up again after a change).
  std::array<int, LayerMask::kLayerCount> layerCounts_{};
  std::array<btCollisionObject*, LayerMask::kLayerCount> soleOfLayer_{};
  // Scratch of one sweep, kept to avoid allocating every step.
  std::vector<int> candidates_;
  std::vector<ContactEvent> events_;
};

}  // namespace velkor::platform
