#pragma once

#include <memory>
#include <string_view>

#include "platform/core/mesh_data.h"
#include "platform/render/enabled_list.h"
#include "platform/render/material.h"
#include "platform/render/procedural_mesh.h"
#include "platform/scene/component.h"

namespace velkor::platform {

// Draws a mesh at its object's transform with one material. The mesh comes from the
// authored recipe, or from code (the road) through SetMesh.
class MeshRenderer final : public Component {
 public:
  static constexpr std::string_view TypeName = "velkor::platform::MeshRenderer";

  MeshRecipe mesh;
  Material material;

  template <class V>
  void Fields(V& v) {
    v("mesh", mesh);
    v("material", material);
  }

  void OnEnable() override { Enabled().Add(*this); }
  void OnDisable() override { Enabled().Remove(*this); }

  // The mesh to draw, built from the recipe on first use.
  const std::shared_ptr<const MeshData>& Mesh();
  void SetMesh(std::shared_ptr<const MeshData> data) { built_ = std::move(data); }

  static EnabledList<MeshRenderer>& Enabled();

 private:
  std::shared_ptr<const MeshData> built_;
};

}  // namespace velkor::platform
