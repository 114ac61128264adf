/*
 * Hands nine component types to the registry, one call each. The types are named as template
 * arguments, so a further component needs its header included here as well as a call of its own.
 */
#include "platform/render/render_components.h"

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/free_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sky_box.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/component_registry.h"

namespace velkor::platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<BlobShadow>();
  registry.Register<Camera>();
  registry.Register<CameraBrain>();
  registry.Register<FreeCamera>();
  registry.Register<MeshRenderer>();
  registry.Register<ParticleSystem>();
  registry.Register<SkyBox>();
  registry.Register<TrailRenderer>();
  registry.Register<VirtualCamera>();
}

}  // namespace velkor::platform
