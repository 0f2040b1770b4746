#pragma once

#include <string_view>

namespace engine {

// The GLSL bodies of the 3D pass (without the version line, see GlShader): lit instanced meshes with
// fog, the gradient sky, camera-facing particles and the post pass (saturation, snow).
namespace gl3d_shaders {

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kFullScreenVertex;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kPostFragment;

} // namespace gl3d_shaders

} // namespace engine
