#pragma once

#include "engine/render/CameraPass.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
class ParticleSystem;

// The steps that fill a CameraPass whose matrices are set: the light, fog and sky shared by all cameras,
// then the meshes and particles a culling mask lets through.
class PassBuilder
{
public:
    PassBuilder() = delete;

    // The first live Light (or the default light) with RenderSettings' ambient colour, fog and sky.
    static void AddEnvironment(CameraPass& pass);
    // The renderers on a layer of `cullingMask` whose bounds reach the pass's view. With `markVisible` each
    // one added is stamped as seen in this frame's drawing.
    static void AddMeshes(CameraPass& pass, const std::vector<MeshRenderer*>& renderers,
                          std::int32_t cullingMask, bool markVisible);
    static void AddParticles(CameraPass& pass, const std::vector<ParticleSystem*>& systems,
                             std::int32_t cullingMask);

    // Whether `layer` (0..31) is in `cullingMask`.
    static bool InMask(std::int32_t cullingMask, int layer);
};

} // namespace engine
