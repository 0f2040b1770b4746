#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class ParticleSystem;

// The 3D things that are enabled on active objects, in the order they became so, for the cameras that draw
// them; and the bookkeeping of which renderers some camera saw this frame, from which the visibility notices
// come. Components add and remove themselves as they go live and stop. Main thread only.
class RenderWorld
{
public:
    RenderWorld() = delete;

    static const std::vector<Camera*>& Cameras() { return s_Cameras; }
    static const std::vector<MeshRenderer*>& Renderers() { return s_Renderers; }
    static const std::vector<ParticleSystem*>& ParticleSystems() { return s_Particles; }
    static const std::vector<Light*>& Lights() { return s_Lights; }

    static void Add(Camera& camera);
    static void Remove(Camera& camera);
    static void Add(MeshRenderer& renderer);
    // A renderer that was visible when it stops counts as no longer seen.
    static void Remove(MeshRenderer& renderer);
    static void Add(ParticleSystem& system);
    static void Remove(ParticleSystem& system);
    static void Add(Light& light);
    static void Remove(Light& light);

    // The number of the frame being drawn, which renderers are stamped with when a camera sees them.
    static std::uint64_t DrawEpoch() { return s_Epoch; }
    // Compares what the cameras saw with the last frame, sends OnBecameVisible / OnBecameInvisible to the
    // handlers on the renderers' objects and starts the next epoch. A render layer after every other one
    // calls it each frame.
    static void ResolveVisibility();

private:
    static void EnsureResolver();

    static inline std::vector<Camera*> s_Cameras;
    static inline std::vector<MeshRenderer*> s_Renderers;
    static inline std::vector<ParticleSystem*> s_Particles;
    static inline std::vector<Light*> s_Lights;
    // Objects whose visible renderer stopped before the next resolve.
    static inline std::vector<Ref<GameObject>> s_Hidden;
    static inline std::uint64_t s_Epoch = 1;
    static inline bool s_ResolverAdded = false;
};

} // namespace engine
