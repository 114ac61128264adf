#pragma once

#include <btBulletCollisionCommon.h>

// Internal to the physics library.
namespace velkor::platform {

// Casts the segment `from` → `to` (world space) at one triangle mesh object and
// reports the nearest hit to `result`, as btCollisionWorld::rayTestSingle does.
// The tree walk tests only the quantized boxes, where Bullet's walk also runs the
// ray's slab test at every node whose box meets the ray's: for a short ray that test
// costs more than it culls. A triangle the ray hits passes both, so the triangles
// tested are a superset of Bullet's, in the same order, each tested by Bullet's own
// triangle test, and the hits are the same.
void RaycastTriangleMesh(const btCollisionObject& object, btBvhTriangleMeshShape& shape, const btVector3& from,
                         const btVector3& to, btCollisionWorld::RayResultCallback& result);

}  // namespace velkor::platform
