#include "engine/render/gl/Gl2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>

namespace engine {

namespace {

constexpr std::size_t kMaxSlots = 64;

// Writes `bytes` into the bound buffer's storage, growing it only when it is too small.
void Upload(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity)
{
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

static_assert(sizeof(UiVertex) == 20, "the vertex layout below expects 2 + 2 floats and 4 bytes");

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

int Pixel(float edge)
{
    return static_cast<int>(std::floor(edge + 0.5f));
}

} // namespace

Gl2D::Gl2D() : m_Shader("2D batcher", kVertexShader, kFragmentShader, GlPrecision::Medium)
{
    m_ViewSizeUniform = m_Shader.Uniform("uViewSize");
    m_Shader.Use();
    glUniform1i(m_Shader.Uniform("uTexture"), 0);

    GlCheckErrors("setting up the 2D batcher");
}

Gl2D::~Gl2D()
{
    for (const Slot& slot : m_Slots) {
        glDeleteBuffers(1, &slot.IndexBuffer);
        glDeleteBuffers(1, &slot.VertexBuffer);
        glDeleteVertexArrays(1, &slot.VertexArray);
    }
}

Gl2D::Slot& Gl2D::NextSlot()
{
    // Lists drawn outside frames (pictures rendered at start-up) would otherwise take a new pair each.
    if (m_NextSlot == kMaxSlots) {
        m_NextSlot = 0;
    }
    if (m_NextSlot == m_Slots.size()) {
        Slot slot;
        glGenVertexArrays(1, &slot.VertexArray);
        glGenBuffers(1, &slot.VertexBuffer);
        glGenBuffers(1, &slot.IndexBuffer);
        glBindVertexArray(slot.VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, slot.VertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.IndexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), Offset(16));
        m_Slots.push_back(slot);
    }
    return m_Slots[m_NextSlot++];
}

void Gl2D::Draw(const UiDrawList& list, int width, int height, const TextureLookup& lookup)
{
    m_LastDrawCalls = 0;
    if (list.Empty() || width <= 0 || height <= 0) {
        return;
    }
    Prepare(list, width, height);
    for (const UiBatch& batch : list.Batches()) {
        if (batch.IndexCount == 0 || !ApplyClip(batch)) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, lookup(batch.Texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
                       Offset(batch.FirstIndex * sizeof(std::uint32_t)));
        ++m_LastDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    GlCheckErrors("drawing a 2D list");
}

void Gl2D::Prepare(const UiDrawList& list, int width, int height)
{
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Shader.Use();
    glUniform2f(m_ViewSizeUniform, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    Slot& slot = NextSlot();
    glBindVertexArray(slot.VertexArray);
    if (slot.Version == list.Version()) {
        return;
    }
    slot.Version = list.Version();
    glBindBuffer(GL_ARRAY_BUFFER, slot.VertexBuffer);
    Upload(GL_ARRAY_BUFFER, list.Vertices().data(), list.Vertices().size() * sizeof(UiVertex),
           slot.VertexCapacity);
    Upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices().data(), list.Indices().size() * sizeof(std::uint32_t),
           slot.IndexCapacity);
}

bool Gl2D::ApplyClip(const UiBatch& batch)
{
    if (!batch.Clipped) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const int left = Pixel(batch.Clip.Min.x);
    const int bottom = Pixel(batch.Clip.Min.y);
    const int right = Pixel(batch.Clip.Max.x);
    const int top = Pixel(batch.Clip.Max.y);
    if (right <= left || top <= bottom) {
        return false;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
    return true;
}

} // namespace engine
