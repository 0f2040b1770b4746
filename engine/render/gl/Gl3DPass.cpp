#include "engine/render/gl/Gl3DPass.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl3DBatches.h"
#include "engine/render/gl/Gl3DMeshes.h"
#include "engine/render/gl/Gl3DShaders.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlShader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Writes `bytes` into the bound buffer's storage, growing it only when it is too small: fresh storage every
// draw makes a software driver allocate (and keep) a new block each frame.
void Upload(const void* data, std::size_t bytes, std::size_t& capacity)
{
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// Where a pass ends up: a framebuffer, its size, and the viewport inside it in pixels.
struct Destination
{
    GLuint Framebuffer = 0;
    int Width = 0;
    int Height = 0;
    glm::ivec4 Viewport{0};
    bool HasDepth = true;
};

// What a particle instance carries (see the particle shader).
struct ParticleInstance
{
    float PositionSize[4];
    float Tint[4];
    float RotationTextured[2];
};

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

void CopyColor(const Color& color, float* out)
{
    out[0] = color.R;
    out[1] = color.G;
    out[2] = color.B;
    out[3] = color.A;
}

glm::vec3 Rgb(const Color& color)
{
    return {color.R, color.G, color.B};
}

bool NeedsPost(const PostSettings& post)
{
    return post.Saturation < 0.999f || post.Snow;
}

// Whether the framebuffer bound for drawing has a depth buffer the meshes can test against.
bool BoundHasDepth(GLuint framebuffer)
{
    const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) {
        return false;
    }
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return bits > 0;
}

} // namespace

struct Gl3DPass::State
{
    Gl3DMeshes Meshes;
    GlShader MeshProgram{"3D mesh", gl3d_shaders::kMeshVertex, gl3d_shaders::kMeshFragment,
                         GlPrecision::High};
    GlShader SkyProgram{"3D sky", gl3d_shaders::kSkyVertex, gl3d_shaders::kSkyFragment, GlPrecision::High};
    GlShader ParticleProgram{"3D particle", gl3d_shaders::kParticleVertex, gl3d_shaders::kParticleFragment,
                             GlPrecision::High};
    GlShader PostProgram{"3D post", gl3d_shaders::kFullScreenVertex, gl3d_shaders::kPostFragment,
                         GlPrecision::High};
    GLuint EmptyVertexArray = 0;
    GLuint ParticleVertexArray = 0;
    GLuint InstanceBuffer = 0;
    GLuint ParticleBuffer = 0;
    std::size_t InstanceCapacity = 0;
    std::size_t ParticleCapacity = 0;
    GLuint White = 0;
    GlFramebuffer Picture;
    std::map<TextureId, std::unique_ptr<GlFramebuffer>> Targets;
    TextureLookup Lookup;
    OverlayDrawer Overlay;
    int DrawCalls = 0;
    int Instances = 0;

    // Kept between frames so a frame does not allocate.
    Gl3DBatches Batches;
    std::vector<const ParticleDraw*> SortedParticles;
    std::vector<ParticleInstance> ParticleData;

    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    GLuint TextureFor(TextureId id) const;
    GlFramebuffer* TargetFor(TextureId id);

    void DrawInto(const CameraPass& pass, const Destination& where);
    void Clear(const CameraPass& pass, const Destination& where);
    void DrawSky(const CameraPass& pass);
    void DrawMeshes(const CameraPass& pass);
    void DrawBatches(bool transparent);
    void DrawParticles(const CameraPass& pass);
    // Sorts and uploads the particles; returns where the additive ones start.
    size_t FillParticles(const CameraPass& pass);
    void DrawParticleRuns(size_t begin, size_t end);
    void Composite(const CameraPass& pass, const Destination& where);
    void SetLightAndFog(const GlShader& program, const CameraPass& pass) const;
};

Gl3DPass::State::State()
{
    glGenVertexArrays(1, &EmptyVertexArray);
    glGenBuffers(1, &InstanceBuffer);
    glGenBuffers(1, &ParticleBuffer);
    glGenVertexArrays(1, &ParticleVertexArray);
    glBindVertexArray(ParticleVertexArray);
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &White);
    glBindTexture(GL_TEXTURE_2D, White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Gl3DPass::State::~State()
{
    glDeleteVertexArrays(1, &EmptyVertexArray);
    glDeleteVertexArrays(1, &ParticleVertexArray);
    glDeleteBuffers(1, &InstanceBuffer);
    glDeleteBuffers(1, &ParticleBuffer);
    glDeleteTextures(1, &White);
}

GLuint Gl3DPass::State::TextureFor(TextureId id) const
{
    if (id == kNoTexture) {
        return White;
    }
    if (const auto found = Targets.find(id); found != Targets.end()) {
        return found->second->ColorTexture();
    }
    const GLuint texture = Lookup ? Lookup(id) : 0;
    return texture != 0 ? texture : White;
}

GlFramebuffer* Gl3DPass::State::TargetFor(TextureId id)
{
    if (!TextureStore::IsRenderTarget(id)) {
        Log::Error("3D pass: texture " + std::to_string(id) +
                   " is not a render target; the camera is not drawn");
        return nullptr;
    }
    auto& target = Targets[id];
    if (!target) {
        target = std::make_unique<GlFramebuffer>();
    }
    target->Resize(std::max(1, TextureStore::Width(id)), std::max(1, TextureStore::Height(id)));
    return target.get();
}

void Gl3DPass::State::DrawInto(const CameraPass& pass, const Destination& where)
{
    // Post effects read the camera's picture, and meshes need a depth buffer: either way the camera draws
    // into a picture of its own first, which starts from what the destination shows when it keeps colours.
    const bool offscreen = NeedsPost(pass.Post) || !where.HasDepth;
    Destination scene = where;
    if (offscreen) {
        const glm::ivec4 region = where.Viewport;
        Picture.Resize(region.z, region.w);
        scene = {Picture.Framebuffer(), region.z, region.w, {0, 0, region.z, region.w}, true};
        if (pass.Clear == CameraClear::DepthOnly || pass.Clear == CameraClear::Nothing) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, where.Framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.Framebuffer);
            glBlitFramebuffer(region.x, region.y, region.x + region.z, region.y + region.w, 0, 0, region.z,
                              region.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.Framebuffer);
    glViewport(scene.Viewport.x, scene.Viewport.y, scene.Viewport.z, scene.Viewport.w);
    Clear(pass, scene);
    DrawMeshes(pass);
    DrawParticles(pass);
    if (offscreen) {
        Composite(pass, where);
    }
    if (Overlay && !pass.Overlays.empty()) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, where.Framebuffer);
        glViewport(0, 0, where.Width, where.Height);
        for (const UiDrawList& list : pass.Overlays) {
            Overlay(list, where.Width, where.Height);
        }
    }
}

void Gl3DPass::State::Clear(const CameraPass& pass, const Destination& where)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(where.Viewport.x, where.Viewport.y, where.Viewport.z, where.Viewport.w);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (pass.Clear) {
    case CameraClear::Sky:
        // The sky comes after the opaque meshes (DrawMeshes), behind them.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::SolidColor: {
        // Pictures hold premultiplied colours, as the renderer's textures do when they are drawn.
        const Color& background = pass.Background;
        glClearColor(background.R * background.A, background.G * background.A, background.B * background.A,
                     background.A);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClear::DepthOnly:
    case CameraClear::Nothing:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

void Gl3DPass::State::DrawSky(const CameraPass& pass)
{
    // On the far plane and tested against the depth of the opaque meshes drawn before it: the sky's costly
    // pixels are shaded only where it shows.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    SkyProgram.Use();
    const glm::mat4 inverse = glm::inverse(pass.Projection * pass.View);
    glUniformMatrix4fv(SkyProgram.Uniform("u_InverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(SkyProgram.Uniform("u_Top"), 1, glm::value_ptr(Rgb(pass.Sky.Top)));
    glUniform3fv(SkyProgram.Uniform("u_Horizon"), 1, glm::value_ptr(Rgb(pass.Sky.Horizon)));
    glUniform3fv(SkyProgram.Uniform("u_Bottom"), 1, glm::value_ptr(Rgb(pass.Sky.Bottom)));
    glUniform1f(SkyProgram.Uniform("u_Rotation"), glm::radians(pass.Sky.Rotation));
    glUniform1f(SkyProgram.Uniform("u_Clouds"), std::clamp(pass.Sky.Clouds, 0.0f, 1.0f));
    glBindVertexArray(EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++DrawCalls;
}

void Gl3DPass::State::SetLightAndFog(const GlShader& program, const CameraPass& pass) const
{
    const glm::mat4 viewProjection = pass.Projection * pass.View;
    glUniformMatrix4fv(program.Uniform("u_ViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const float length = glm::length(pass.Light.Direction);
    const glm::vec3 direction = length > 0.0f ? pass.Light.Direction / length : glm::vec3(0, -1, 0);
    glUniform3fv(program.Uniform("u_LightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(program.Uniform("u_LightColor"), 1,
                 glm::value_ptr(Rgb(pass.Light.Tint) * pass.Light.Intensity));
    glUniform3fv(program.Uniform("u_Ambient"), 1, glm::value_ptr(Rgb(pass.Light.Ambient)));
    glUniform3fv(program.Uniform("u_CameraPosition"), 1, glm::value_ptr(pass.Position));
    const glm::vec3 fog(pass.Fog.Start, pass.Fog.End, pass.Fog.Enabled ? 1.0f : 0.0f);
    glUniform3fv(program.Uniform("u_Fog"), 1, glm::value_ptr(fog));
    glUniform3fv(program.Uniform("u_FogColor"), 1, glm::value_ptr(Rgb(pass.Fog.Tint)));
    glUniform1i(program.Uniform("u_Texture"), 0);
}

void Gl3DPass::State::DrawMeshes(const CameraPass& pass)
{
    const bool sky = pass.Clear == CameraClear::Sky;
    if (pass.Meshes.empty()) {
        if (sky) {
            DrawSky(pass);
        }
        return;
    }
    Batches.Build(pass);
    const auto& instances = Batches.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    Upload(instances.data(), instances.size() * sizeof(Gl3DInstance), InstanceCapacity);
    MeshProgram.Use();
    SetLightAndFog(MeshProgram, pass);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatches(false);
    if (sky) {
        DrawSky(pass);
        MeshProgram.Use();
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Gl3DPass::State::DrawBatches(bool transparent)
{
    for (const Gl3DBatch& batch : Batches.Batches()) {
        const Gl3DMeshes::Mesh* mesh = Meshes.Find(batch.Mesh);
        if (batch.Transparent != transparent || !mesh) {
            continue;
        }
        // The engine's space is left-handed all the way to the screen, where outward faces run clockwise;
        // a mirroring model matrix turns them round.
        glFrontFace(batch.Mirrored ? GL_CCW : GL_CW);
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.Texture));
        glBindVertexArray(mesh->VertexArray);
        Gl3DMeshes::BindInstances(InstanceBuffer, static_cast<GLsizei>(batch.First));
        glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.Count));
        ++DrawCalls;
        Instances += static_cast<int>(batch.Count);
    }
}

size_t Gl3DPass::State::FillParticles(const CameraPass& pass)
{
    // Blended particles from the farthest, then the additive ones, whose order does not matter.
    SortedParticles.clear();
    for (const ParticleDraw& particle : pass.Particles) {
        SortedParticles.push_back(&particle);
    }
    const auto additive = std::stable_partition(SortedParticles.begin(), SortedParticles.end(),
                                                [](const ParticleDraw* p) { return !p->Additive; });
    const glm::vec3 eye = pass.Position;
    std::stable_sort(SortedParticles.begin(), additive, [&eye](const ParticleDraw* a, const ParticleDraw* b) {
        return glm::length(a->Position - eye) > glm::length(b->Position - eye);
    });
    ParticleData.resize(SortedParticles.size());
    for (size_t i = 0; i < SortedParticles.size(); ++i) {
        const ParticleDraw& particle = *SortedParticles[i];
        ParticleInstance& instance = ParticleData[i];
        instance.PositionSize[0] = particle.Position.x;
        instance.PositionSize[1] = particle.Position.y;
        instance.PositionSize[2] = particle.Position.z;
        instance.PositionSize[3] = particle.Size;
        CopyColor(particle.Tint, instance.Tint);
        instance.RotationTextured[0] = glm::radians(particle.Rotation);
        instance.RotationTextured[1] = particle.Texture != kNoTexture ? 1.0f : 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, ParticleBuffer);
    Upload(ParticleData.data(), ParticleData.size() * sizeof(ParticleInstance), ParticleCapacity);
    return static_cast<size_t>(additive - SortedParticles.begin());
}

void Gl3DPass::State::DrawParticles(const CameraPass& pass)
{
    if (pass.Particles.empty()) {
        return;
    }
    const size_t split = FillParticles(pass);
    ParticleProgram.Use();
    SetLightAndFog(ParticleProgram, pass);
    const glm::vec3 right(pass.View[0][0], pass.View[1][0], pass.View[2][0]);
    const glm::vec3 up(pass.View[0][1], pass.View[1][1], pass.View[2][1]);
    glUniform3fv(ParticleProgram.Uniform("u_CameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(ParticleProgram.Uniform("u_CameraUp"), 1, glm::value_ptr(up));
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(ParticleVertexArray);

    glUniform1f(ParticleProgram.Uniform("u_Additive"), 0.0f);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawParticleRuns(0, split);
    glUniform1f(ParticleProgram.Uniform("u_Additive"), 1.0f);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    DrawParticleRuns(split, SortedParticles.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Gl3DPass::State::DrawParticleRuns(size_t begin, size_t end)
{
    const auto& sorted = SortedParticles;
    size_t run = begin;
    while (run < end) {
        const TextureId texture = sorted[run]->Texture;
        size_t next = run + 1;
        while (next < end && sorted[next]->Texture == texture) {
            ++next;
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
        constexpr GLsizei kStride = sizeof(ParticleInstance);
        const std::size_t base = run * sizeof(ParticleInstance);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride,
                              Offset(base + offsetof(ParticleInstance, PositionSize)));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                              Offset(base + offsetof(ParticleInstance, Tint)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                              Offset(base + offsetof(ParticleInstance, RotationTextured)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(next - run));
        ++DrawCalls;
        Instances += static_cast<int>(next - run);
        run = next;
    }
}

void Gl3DPass::State::Composite(const CameraPass& pass, const Destination& where)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, where.Framebuffer);
    glViewport(where.Viewport.x, where.Viewport.y, where.Viewport.z, where.Viewport.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    PostProgram.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Picture.ColorTexture());
    glUniform1i(PostProgram.Uniform("u_Picture"), 0);
    glUniform1f(PostProgram.Uniform("u_Saturation"), pass.Post.Saturation);
    glUniform1f(PostProgram.Uniform("u_Snow"), pass.Post.Snow ? 1.0f : 0.0f);
    glUniform1f(PostProgram.Uniform("u_Time"), pass.Post.Time);
    glUniform1f(PostProgram.Uniform("u_Aspect"),
                static_cast<float>(where.Viewport.z) / static_cast<float>(std::max(1, where.Viewport.w)));
    glBindVertexArray(EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++DrawCalls;
}

Gl3DPass::Gl3DPass() : m_State(std::make_unique<State>()) {}

Gl3DPass::~Gl3DPass() = default;

void Gl3DPass::SetTextureLookup(TextureLookup lookup)
{
    m_State->Lookup = std::move(lookup);
}

void Gl3DPass::SetOverlayDrawer(OverlayDrawer drawer)
{
    m_State->Overlay = std::move(drawer);
}

void Gl3DPass::Draw(const CameraPass& pass, int width, int height)
{
    State& state = *m_State;
    state.DrawCalls = 0;
    state.Instances = 0;
    GLint bound = 0;
    GLint read = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_VIEWPORT, viewport);

    Destination where;
    where.Framebuffer = static_cast<GLuint>(bound);
    where.Width = width;
    where.Height = height;
    if (pass.Target != kNoTexture) {
        GlFramebuffer* target = state.TargetFor(pass.Target);
        if (!target) {
            return;
        }
        where.Framebuffer = target->Framebuffer();
        where.Width = target->Width();
        where.Height = target->Height();
    } else {
        where.HasDepth = BoundHasDepth(where.Framebuffer);
    }
    const glm::vec2 size(static_cast<float>(where.Width), static_cast<float>(where.Height));
    const glm::ivec2 low(glm::round(glm::vec2(pass.Viewport.x, pass.Viewport.y) * size));
    const glm::ivec2 high(
        glm::round(glm::vec2(pass.Viewport.x + pass.Viewport.z, pass.Viewport.y + pass.Viewport.w) * size));
    where.Viewport = {low, high - low};
    if (where.Viewport.z > 0 && where.Viewport.w > 0) {
        state.DrawInto(pass, where);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

GlName Gl3DPass::TargetTexture(TextureId target) const
{
    const auto found = m_State->Targets.find(target);
    return found != m_State->Targets.end() ? found->second->ColorTexture() : 0;
}

const GlFramebuffer* Gl3DPass::TargetFramebuffer(TextureId target) const
{
    const auto found = m_State->Targets.find(target);
    return found != m_State->Targets.end() ? found->second.get() : nullptr;
}

void Gl3DPass::ReleaseTarget(TextureId target)
{
    m_State->Targets.erase(target);
}

int Gl3DPass::LastDrawCalls() const
{
    return m_State->DrawCalls;
}

int Gl3DPass::LastInstances() const
{
    return m_State->Instances;
}

} // namespace engine
