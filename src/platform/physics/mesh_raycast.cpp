#include "platform/physics/mesh_raycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace velkor::platform {
namespace {

// Hands a triangle's hit to the ray's result with its normal in world space, as
// Bullet's own ray test of a triangle mesh does.
class ClosestTriangle final : public btTriangleRaycastCallback {
 public:
  ClosestTriangle(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                  const btCollisionObject& object)
      : btTriangleRaycastCallback(from, to, result.m_flags), result_(result), object_(object) {
    m_hitFraction = result.m_closestHitFraction;
  }

  btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = part;
    shapeInfo.m_triangleIndex = triangle;
    btCollisionWorld::LocalRayResult hit(&object_, &shapeInfo, object_.getWorldTransform().getBasis() * normal,
                                         fraction);
    return result_.addSingleResult(hit, true);
  }

 private:
  btCollisionWorld::RayResultCallback& result_;
  const btCollisionObject& object_;
};

// The corners of one triangle of the mesh, scaled, read as Bullet reads them.
void ReadTriangle(const btStridingMeshInterface& mesh, int part, int triangle, btVector3 corners[3]) {
  const unsigned char* vertices = nullptr;
  int vertexCount = 0;
  PHY_ScalarType vertexType = PHY_FLOAT;
  int vertexStride = 0;
  const unsigned char* indices = nullptr;
  int indexStride = 0;
  int faceCount = 0;
  PHY_ScalarType indexType = PHY_INTEGER;
  mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                        faceCount, indexType, part);
  // The world's meshes hold 32-bit indices and float positions.
  const auto* face = reinterpret_cast<const unsigned int*>(indices + triangle * indexStride);
  const btVector3& scale = mesh.getScaling();
  for (int corner = 2; corner >= 0; --corner) {
    const auto* position = reinterpret_cast<const float*>(vertices + static_cast<int>(face[corner]) * vertexStride);
    corners[corner] = btVector3(position[0] * scale.getX(), position[1] * scale.getY(), position[2] * scale.getZ());
  }
  mesh.unLockReadOnlyVertexBase(part);
}

}  // namespace

void RaycastTriangleMesh(const btCollisionObject& object, btBvhTriangleMeshShape& shape, const btVector3& from,
                         const btVector3& to, btCollisionWorld::RayResultCallback& result) {
  const btTransform toLocal = object.getWorldTransform().inverse();
  const btVector3 localFrom = toLocal * from;
  const btVector3 localTo = toLocal * to;
  ClosestTriangle closest(localFrom, localTo, result, object);

  btQuantizedBvh& tree = *shape.getOptimizedBvh();
  btVector3 low = localFrom;
  btVector3 high = localFrom;
  low.setMin(localTo);
  high.setMax(localTo);
  unsigned short quantizedLow[3];
  unsigned short quantizedHigh[3];
  tree.quantizeWithClamp(quantizedLow, low, 0);
  tree.quantizeWithClamp(quantizedHigh, high, 1);

  // Depth first through the node array: a node whose box misses is skipped with all
  // below it (its escape index), a leaf whose box meets the ray's has its triangle tested.
  const btQuantizedBvhNode* node = &tree.getQuantizedNodeArray()[0];
  const int end = node->isLeafNode() ? 1 : node->getEscapeIndex();
  btVector3 corners[3];
  for (int index = 0; index < end;) {
    const bool overlap = testQuantizedAabbAgainstQuantizedAabb(quantizedLow, quantizedHigh, node->m_quantizedAabbMin,
                                                               node->m_quantizedAabbMax) != 0;
    const int step = overlap || node->isLeafNode() ? 1 : node->getEscapeIndex();
    if (overlap && node->isLeafNode()) {
      ReadTriangle(*shape.getMeshInterface(), node->getPartId(), node->getTriangleIndex(), corners);
      closest.processTriangle(corners, node->getPartId(), node->getTriangleIndex());
    }
    index += step;
    node += step;
  }
}

}  // namespace velkor::platform
