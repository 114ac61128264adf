/*
 * Keeps a Bullet collision world of the colliders taking part, answers raycasts against it and
 * finds contacts by sweeping movers, the colliders with an active Rigidbody, from their last pose
 * to the present one. Add builds an Entry and gives the collider a slot, which is its index in
 * entries_, the value kept in movers_ and Bullet's user index; Remove frees it. Step finishes all
 * sweeps, which queue events, before it dispatches them, because callbacks may add or remove
 * colliders. Static colliders keep the pose read by Add until SyncTransforms reads it again.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/mesh_raycast.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace velkor::platform {
namespace {

// The world constructed last. A destructor clears it only when it still points to the world being
// destroyed.
PhysicsWorld* current = nullptr;

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The pose holds no scale, because Add builds the scale into the shape. The centre is scaled first
// and then rotated: a centre of (1, 0, 0) under a scale of 2 lies two units along the object's
// turned x axis.
btTransform PoseOf(const Collider& collider) {
  const Transform& transform = collider.transform();
  const Quaternion rotation = transform.rotation();
  const Vector3 origin =
      transform.position() + Rotate(rotation, collider.center * transform.lossyScale());
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(origin));
}

// The object's triangle mesh when its tree is quantized, the form the world builds.
btBvhTriangleMeshShape* QuantizedMesh(btCollisionObject& object) {
  if (object.getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
  auto* mesh = static_cast<btBvhTriangleMeshShape*>(object.getCollisionShape());
  // RaycastTriangleMesh walks the quantized node array, so a mesh without one has to go through
  // Bullet's own ray test.
  return mesh->getOptimizedBvh() != nullptr && mesh->getOptimizedBvh()->isQuantized() ? mesh : nullptr;
}

// Gives a sphere its one scale factor, since it cannot be stretched unevenly: (1, -3, 2) gives 3.
float LargestAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The colliders' mover: the nearest enabled Rigidbody on the object or above it.
Rigidbody* BodyOf(const Collider& collider) {
  Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
  return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

// Swept shapes: a sphere's path is the hull of its two centres widened by its radius
// (a capsule); any other shape's path is the hull of its bounds at both poses.
constexpr float kHullMargin = 0.01f;

// A mover's path. Its bounds are its points' extremes widened by the margin, the
// values Bullet's bounds of a hull give, found without its six support searches.
class SweptHull final : public btConvexHullShape {
 public:
  // Sweep overwrites the points in place, which leaves the cached bounds stale until this runs. It
  // needs at least one point, and reads the points unscaled, so the hull must keep a scaling of
  // one.
  void FitBounds() {
    const btVector3* points = getUnscaledPoints();
    btVector3 low = points[0];
    btVector3 high = points[0];
    for (int i = 1; i < getNumPoints(); ++i) {
      low.setMin(points[i]);
      high.setMax(points[i]);
    }
    const btVector3 margin(getMargin(), getMargin(), getMargin());
    setCachedLocalAabb(low - margin, high + margin);
  }
};

void CollectColliders(GameObject& object, std::vector<Collider*>& found) {
  object.GetComponents(found);
  for (int i = 0; i < object.childCount(); ++i) CollectColliders(object.GetChild(i), found);
}

// Whether two convex shapes touch, margins included: plain GJK, without the
// penetration depth a touching test does not need.
bool ConvexTouch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                 const btTransform& poseB) {
  btGjkEpaSolver2::sResults result;
  // Distance returns false both when the cores overlap and when the search fails, so the status
  // tells the two apart.
  if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(), result)) {
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
  }
  // The distance is measured between the shapes without their margins. For a sphere that is its
  // centre, with the radius as margin: a path of radius 0.5 and a sphere of radius 0.5 touch at a
  // distance of 0.9, as 0.9 <= 1.
  return result.distance <= a.getMargin() + b.getMargin();
}

// Touching a triangle mesh, through Bullet's pair test of the triangles near the path.
struct OverlapCheck final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet also reports points that are close but still apart, with a positive distance; those
    // do not count as touching.
    if (point.getDistance() <= 0.0f) touching = true;
    return 0.0f;
  }
};

// Only gathers the slots of the objects whose bounds meet the path; Sweep does the exact tests
// afterwards. Returning true keeps the walk going.
struct CandidateCollector final : btBroadphaseAabbCallback {
  explicit CandidateCollector(std::vector<int>& slots) : slots(slots) {}
  bool process(const btBroadphaseProxy* proxy) override {
    slots.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
    return true;
  }
  std::vector<int>& slots;
};

// Calls one hook on the components of the collider's object and then on those of its Rigidbody's
// object when that is a different one, so a body hears of contacts made by colliders below it.
// Otherwise the second receiver stays null and its loop ends at once.
void Notify(const Collider& self, Collider& other, HookMask hook) {
  Ref<Collider> otherRef(&other);
  Ref<GameObject> receivers[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = BodyOf(self); body != nullptr && &body->gameObject() != &self.gameObject()) {
    receivers[1] = &body->gameObject();
  }
  for (const Ref<GameObject>& receiver : receivers) {
    // Callbacks may deactivate or destroy either party, or add components.
    for (std::size_t i = 0;; ++i) {
      // The object, its active state and the size of its list are looked up on each pass, since
      // the callback just made may have changed them. An index stays usable when the list grows,
      // where an iterator might not.
      GameObject* object = receiver.Get();
      if (object == nullptr || !object->activeInHierarchy() || i >= object->components().size() ||
          !otherRef) {
        break;
      }
      Component& component = *object->components()[i];
      if ((component.Hooks() & hook) == 0 || !component.IsAlive()) continue;
      if (hook == kHookTriggerEnter) component.OnTriggerEnter(other);
      if (hook == kHookTriggerExit) component.OnTriggerExit(other);
      if (hook == kHookCollisionEnter) component.OnCollisionEnter(other);
    }
  }
}

}  // namespace

// Owns all that Bullet refers to by plain pointer for one collider, and lives on the heap so that
// those addresses hold when entries_ grows. Members are destroyed in reverse order, so the shape
// goes before the triangle array it reads, and that before the mesh data.
struct PhysicsWorld::Entry {
  Ref<Collider> collider;
  // Used without a check, so the collider has to be removed from the world before it is destroyed.
  Collider* raw = nullptr;
  // The layer as Add read it. Remove counts down this one, so the counts stay right when the
  // object has changed layer in between.
  int layer = 0;
  std::shared_ptr<const MeshData> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  // Movers only: the mover, the pose swept from and the colliders touched.
  Ref<Rigidbody> body;
  btTransform previous;
  std::unique_ptr<SweptHull> sweepShape;
  // Never entered into the world and left at the identity pose, because the points of the sweep
  // shape are already in world space.
  btCollisionObject sweepObject;
  // The result of the last sweep, against which the next one tells new contacts from ended ones.
  std::vector<Ref<Collider>> touching;
};

// Queued by Sweep and delivered by Dispatch. By then either collider may be gone, hence the
// references that can be checked.
struct PhysicsWorld::ContactEvent {
  HookMask hook;
  Ref<Collider> mover;
  Ref<Collider> other;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairCache_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())) {
  // Pairs are ours (the sweeps): moving a proxy must not search the tree for pairs.
  broadphase_->m_deferedcollide = true;
  current = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world holds plain pointers to these objects, so they are taken out while both sides
  // exist. Free slots are null.
  for (const auto& entry : entries_) {
    if (entry != nullptr) world_->removeCollisionObject(&entry->object);
  }
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

// Does nothing for a collider that already has a slot. The entry is built before a slot is taken,
// so a mesh collider without triangles can return early and simply not take part.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.slot_ >= 0) return;
  auto entry = std::make_unique<Entry>();
  const Vector3 scale = collider.transform().lossyScale();
  switch (collider.shape()) {
    case Collider::Shape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      // Bullet takes half extents, and the absolute value keeps them positive under a mirroring
      // scale: size 2 at scale -3 gives 3.
      entry->shape = std::make_unique<btBoxShape>(ToBullet(glm::abs(box.size * scale) * 0.5f));
      break;
    }
    case Collider::Shape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      entry->shape = std::make_unique<btSphereShape>(sphere.radius * LargestAbs(scale));
      break;
    }
    case Collider::Shape::Mesh: {
      // The shared pointer in the entry keeps the arrays alive for as long as Bullet reads them.
      entry->mesh = static_cast<const MeshCollider&>(collider).mesh();
      if (entry->mesh == nullptr || entry->mesh->TriangleCount() == 0) return;
      // Bullet reads the arrays in place and never writes them.
      entry->triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(entry->mesh->TriangleCount()),
          reinterpret_cast<int*>(const_cast<std::uint32_t*>(entry->mesh->indices.data())),
          static_cast<int>(3 * sizeof(std::uint32_t)),
          static_cast<int>(entry->mesh->positions.size()),
          const_cast<float*>(&entry->mesh->positions.data()->x), static_cast<int>(sizeof(Vector3)));
      // The two flags ask for quantized bounds, which QuantizedMesh looks for, and for the tree to
      // be built at once.
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(entry->triangles.get(), true, true);
      // Setting a scaling builds the tree again over the scaled triangles, which a scale of one
      // does not need.
      if (scale != Vector3(1.0f)) mesh->setLocalScaling(ToBullet(scale));
      entry->shape = std::move(mesh);
      break;
    }
  }
  int slot;
  // Freed slots are used again and entries never shift, so the slots held by colliders, movers and
  // Bullet stay valid.
  if (freeSlots_.empty()) {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  entry->collider = &collider;
  entry->raw = &collider;
  entry->object.setCollisionShape(entry->shape.get());
  entry->object.setUserIndex(slot);
  entry->object.setWorldTransform(PoseOf(collider));
  entry->layer = collider.gameObject().layer();
  // Layer 3 becomes the bit value 8, the form in which a ray's layer mask selects it.
  const int layerBit = static_cast<int>(1u << static_cast<unsigned>(entry->layer));
  world_->addCollisionObject(&entry->object, layerBit, kAllLayers);
  treeDirty_ = true;
  const auto layer = static_cast<std::size_t>(entry->layer);
  // The pointer is kept only while the layer holds exactly one collider; a second one clears it.
  soleOfLayer_[layer] = ++layerCounts_[layer] == 1 ? &entry->object : nullptr;
  if (Rigidbody* body = BodyOf(collider); body != nullptr) {
    entry->body = body;
    // Starting from the present pose, the first sweep covers only movement made after this point.
    entry->previous = entry->object.getWorldTransform();
    // A sphere needs its centre at both poses, other shapes the eight corners of their bounds at
    // both.
    const int points = collider.shape() == Collider::Shape::Sphere ? 2 : 16;
    entry->sweepShape = std::make_unique<SweptHull>();
    // Places are made once so that Sweep can overwrite them. False skips the bounds, which
    // FitBounds works out after each change.
    for (int i = 0; i < points; ++i) entry->sweepShape->addPoint(btVector3(0, 0, 0), false);
    entry->sweepShape->setMargin(collider.shape() == Collider::Shape::Sphere
                                     ? static_cast<const btSphereShape&>(*entry->shape).getRadius()
                                     : kHullMargin);
    entry->sweepObject.setCollisionShape(entry->sweepShape.get());
    movers_.push_back(slot);
  }
  collider.slot_ = slot;
  entries_[static_cast<std::size_t>(slot)] = std::move(entry);
}

void PhysicsWorld::Remove(Collider& collider) {
  const int slot = collider.slot_;
  if (slot < 0) return;
  collider.slot_ = -1;
  // Moved into a local, the entry lives until this function ends, after Bullet has let go of its
  // object, and the slot is left null.
  std::unique_ptr<Entry> entry = std::move(entries_[static_cast<std::size_t>(slot)]);
  world_->removeCollisionObject(&entry->object);
  const auto layer = static_cast<std::size_t>(entry->layer);
  --layerCounts_[layer];
  // Cleared even when one collider remains on the layer; SoleObjectIn searches for that one when
  // it is next needed.
  soleOfLayer_[layer] = nullptr;
  std::erase(movers_, slot);
  // Movers forget the collider here, so its removal sends no exit event, and if it is added again
  // while touching, that counts as a new contact.
  for (int mover : movers_) {
    std::erase_if(entries_[static_cast<std::size_t>(mover)]->touching,
                  [&](const Ref<Collider>& other) { return other.Get() == &collider; });
  }
  freeSlots_.push_back(slot);
}

// Add decides whether a collider is a mover and for which body, so a change of Rigidbody takes
// effect by removing and adding the colliders below it. Those not taking part are left out.
void PhysicsWorld::RefreshBodies(GameObject& object) {
  std::vector<Collider*> colliders;
  CollectColliders(object, colliders);
  for (Collider* collider : colliders) {
    if (!collider->takingPart()) continue;
    Remove(*collider);
    Add(*collider);
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, int layerMask) {
  BalanceTree();
  const float length = glm::length(direction);
  // The negated comparison also turns away a maxDistance that is not a number.
  if (length <= 1e-6f || !(maxDistance > 0.0f)) return std::nullopt;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / length * maxDistance);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  // With every group bit set the ray passes each collider's own filter, which leaves the choice to
  // layerMask.
  result.m_collisionFilterGroup = kAllLayers;
  result.m_collisionFilterMask = layerMask;
  // A mask that names one collider (the road) tests it directly: the broadphase walk
  // would find only it, and its own tree culls the ray just as well.
  if (btCollisionObject* sole = SoleObjectIn(layerMask); sole == nullptr) {
    world_->rayTest(from, to, result);
  } else if (auto* mesh = QuantizedMesh(*sole); mesh != nullptr) {
    RaycastTriangleMesh(*sole, *mesh, from, to, result);
  } else {
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, sole, sole->getCollisionShape(), sole->getWorldTransform(),
                                    result);
  }
  if (!result.hasHit()) return std::nullopt;
  RaycastHit hit;
  // The fraction is relative to the segment, whose length is maxDistance: 0.25 of 20 gives 5,
  // whatever the length of `direction`.
  hit.distance = result.m_closestHitFraction * maxDistance;
  hit.point = FromBullet(result.m_hitPointWorld);
  hit.normal = glm::normalize(FromBullet(result.m_hitNormalWorld));
  hit.collider = entries_[static_cast<std::size_t>(result.m_collisionObject->getUserIndex())]->raw;
  return hit;
}

// Gives the object when the mask's layers hold exactly one between them, else null. Clearing the
// lowest set bit on each pass visits just the layers named: the mask binary 1010 looks at layers 1
// and 3, and with counts 0 and 1 the object on layer 3 is the one.
btCollisionObject* PhysicsWorld::SoleObjectIn(int layerMask) {
  int count = 0;
  std::size_t soleLayer = 0;
  for (auto bits = static_cast<unsigned>(layerMask); bits != 0 && count <= 1; bits &= bits - 1) {
    const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
    if (layerCounts_[layer] == 0) continue;
    count += layerCounts_[layer];
    soleLayer = layer;
  }
  if (count != 1) return nullptr;
  // Bound by reference, so an object found by the search is remembered for the next call.
  btCollisionObject*& sole = soleOfLayer_[soleLayer];
  if (sole == nullptr) {
    for (const auto& entry : entries_) {
      if (entry != nullptr && static_cast<std::size_t>(entry->layer) == soleLayer) sole = &entry->object;
    }
  }
  return sole;
}

void PhysicsWorld::Place(Entry& entry, const btTransform& pose) {
  entry.object.setWorldTransform(pose);
  // Setting the transform does not move the object's box in the broadphase, and queries would go
  // on looking for it at the old place.
  world_->updateSingleAabb(&entry.object);
}

void PhysicsWorld::SyncTransforms() {
  for (const auto& entry : entries_) {
    if (entry == nullptr) continue;
    const btTransform pose = PoseOf(*entry->raw);
    Place(*entry, pose);
    // A mover's path starts anew here, so the jump to this pose is not swept and touches nothing
    // on the way.
    if (entry->sweepShape != nullptr) entry->previous = pose;
  }
}

// Add marks the tree as dirty, so adding many colliders in a row costs one optimization, at the
// next raycast or step.
void PhysicsWorld::BalanceTree() {
  if (!treeDirty_) return;
  broadphase_->optimize();
  treeDirty_ = false;
}

void PhysicsWorld::Step() {
  BalanceTree();
  events_.clear();
  // No callback runs during this loop, so movers_ and entries_ cannot change under it.
  for (int slot : movers_) Sweep(*entries_[static_cast<std::size_t>(slot)]);
  // Callbacks may deactivate, destroy or create colliders; each event checks again
  // that its parties still take part.
  for (const ContactEvent& event : events_) Dispatch(event);
}

void PhysicsWorld::Sweep(Entry& mover) {
  const btTransform now = PoseOf(*mover.raw);
  btVector3* points = mover.sweepShape->getUnscaledPoints();
  if (mover.raw->shape() == Collider::Shape::Sphere) {
    points[0] = mover.previous.getOrigin();
    points[1] = now.getOrigin();
  } else {
    btVector3 low;
    btVector3 high;
    // The bounds are taken in the shape's own space and their corners then carried to both poses,
    // so the hull follows the mover's rotation.
    mover.shape->getAabb(btTransform::getIdentity(), low, high);
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the number picks one axis: corner 5, binary 101, is high x, low y, high z.
      const btVector3 local((corner & 1) != 0 ? high.x() : low.x(),
                            (corner & 2) != 0 ? high.y() : low.y(),
                            (corner & 4) != 0 ? high.z() : low.z());
      points[corner] = mover.previous * local;
      points[corner + 8] = now * local;
    }
  }
  // This has to follow the writing of the points, as the broadphase query below uses the new
  // bounds.
  mover.sweepShape->FitBounds();
  btVector3 low;
  btVector3 high;
  mover.sweepShape->getAabb(btTransform::getIdentity(), low, high);
  candidates_.clear();
  CandidateCollector collector(candidates_);
  broadphase_->aabbTest(low, high, collector);

  // Nearer to the start of the path first, so callbacks follow the order of travel.
  const btVector3 start = mover.previous.getOrigin();
  std::vector<std::pair<float, Ref<Collider>>> touched;
  for (int slot : candidates_) {
    Entry& other = *entries_[static_cast<std::size_t>(slot)];
    // Leaves out the mover itself and the other colliders of its own body, which would otherwise
    // report each other.
    if (&other == &mover || (other.body && other.body == mover.body)) continue;
    if (!Touches(mover, other)) continue;
    btVector3 otherLow;
    btVector3 otherHigh;
    other.object.getCollisionShape()->getAabb(other.object.getWorldTransform(), otherLow, otherHigh);
    // Squared distance to the centre of the other's bounds is enough for sorting: 3 and 4 compare
    // the same way as 9 and 16.
    touched.emplace_back(((otherLow + otherHigh) * 0.5f - start).length2(), other.collider);
  }
  std::sort(touched.begin(), touched.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  const Ref<Collider> self = mover.collider;
  for (const auto& [order, other] : touched) {
    // A contact known from the last sweep is not reported again while it lasts.
    if (std::find(mover.touching.begin(), mover.touching.end(), other) != mover.touching.end()) continue;
    // One trigger among the two is enough to make the contact a trigger contact.
    const bool trigger = mover.raw->isTrigger || other->isTrigger;
    events_.push_back({trigger ? kHookTriggerEnter : kHookCollisionEnter, self, other});
  }
  for (const Ref<Collider>& other : mover.touching) {
    const bool stillTouching =
        std::any_of(touched.begin(), touched.end(), [&](const auto& pair) { return pair.second == other; });
    // Only contacts with a trigger report their end; solid ones are dropped silently, as are
    // colliders that no longer exist.
    if (!stillTouching && other && (mover.raw->isTrigger || other->isTrigger)) {
      events_.push_back({kHookTriggerExit, self, other});
    }
  }
  mover.touching.clear();
  for (const auto& pair : touched) mover.touching.push_back(pair.second);
  // The next path begins where this one ended, so no stretch of the movement goes untested.
  mover.previous = now;
  Place(mover, now);
}

// Convex shapes take the direct distance test; a triangle mesh is not convex and goes through
// Bullet's contact test.
bool PhysicsWorld::Touches(Entry& mover, Entry& other) {
  const btCollisionShape& shape = *other.object.getCollisionShape();
  if (shape.isConvex()) {
    return ConvexTouch(*mover.sweepShape, mover.sweepObject.getWorldTransform(),
                       static_cast<const btConvexShape&>(shape), other.object.getWorldTransform());
  }
  OverlapCheck check;
  world_->contactPairTest(&mover.sweepObject, &other.object, check);
  return check.touching;
}

void PhysicsWorld::Dispatch(const ContactEvent& event) {
  Collider* mover = event.mover.Get();
  Collider* other = event.other.Get();
  // An earlier event's callbacks may have switched off or destroyed either party, in which case
  // neither hears of this one.
  if (mover == nullptr || other == nullptr || !mover->takingPart() || !other->takingPart()) return;
  Notify(*mover, *other, event.hook);
  // The other party hears of the contact even when the mover's callbacks switched
  // the mover off: the contact happened before that.
  mover = event.mover.Get();
  // Both are looked up again, because the callbacks just made may have destroyed them.
  other = event.other.Get();
  if (mover == nullptr || other == nullptr || !other->takingPart()) return;
  Notify(*other, *mover, event.hook);
}

}  // namespace velkor::platform
