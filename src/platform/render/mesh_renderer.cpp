/*
 * Once a mesh is built or set, changes to the recipe have no effect unless SetMesh is given null.
 */
#include "platform/render/mesh_renderer.h"

namespace velkor::platform {

const std::shared_ptr<const MeshData>& MeshRenderer::Mesh() {
  if (!built_) built_ = std::make_shared<const MeshData>(BuildMesh(mesh));
  return built_;
}

EnabledList<MeshRenderer>& MeshRenderer::Enabled() {
  static EnabledList<MeshRenderer> list;
  return list;
}

}  // namespace velkor::platform
