#include "engine/render/3d/PassBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/3d/Frustum.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/ParticleSystem.h"
#include "engine/render/3d/PrimitiveGeometry.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/3d/RenderWorld.h"

namespace engine {

bool PassBuilder::InMask(std::int32_t cullingMask, int layer)
{
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(cullingMask) >> layer) & 1u) != 0;
}

void PassBuilder::AddEnvironment(CameraPass& pass)
{
    // The light enabled last wins, as SceneRenderSettings do: a map added to a scene brings its own sun.
    const auto& lights = RenderWorld::Lights();
    if (!lights.empty()) {
        pass.Light = lights.back()->ToLight();
    }
    pass.Light.Ambient = RenderSettings::AmbientLight();
    pass.Fog = RenderSettings::Fog();
    pass.Sky = RenderSettings::Sky();
}

void PassBuilder::AddMeshes(CameraPass& pass, const std::vector<MeshRenderer*>& renderers,
                            std::int32_t cullingMask, bool markVisible)
{
    const Frustum frustum(pass.Projection * pass.View);
    const std::uint64_t epoch = RenderWorld::DrawEpoch();
    pass.Meshes.reserve(pass.Meshes.size() + renderers.size());
    for (MeshRenderer* renderer : renderers) {
        if (!InMask(cullingMask, renderer->gameObject().Layer())) {
            continue;
        }
        MeshDraw draw = renderer->ToDraw();
        if (!frustum.Intersects(TransformBounds(PrimitiveGeometry::Bounds(draw.Mesh), draw.Model))) {
            continue;
        }
        if (markVisible) {
            renderer->m_SeenEpoch = epoch;
        }
        if (draw.Mesh != static_cast<MeshId>(PrimitiveMesh::None)) {
            pass.Meshes.push_back(draw);
        }
    }
}

void PassBuilder::AddParticles(CameraPass& pass, const std::vector<ParticleSystem*>& systems,
                               std::int32_t cullingMask)
{
    for (ParticleSystem* system : systems) {
        if (InMask(cullingMask, system->gameObject().Layer())) {
            system->AppendDraws(pass.Particles);
        }
    }
}

} // namespace engine
