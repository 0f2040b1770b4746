#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {

std::uint64_t s_LastVersion = 0;

} // namespace

PixelRect PixelRect::Intersect(const PixelRect& other) const
{
    PixelRect result{glm::max(Min, other.Min), glm::min(Max, other.Max)};
    result.Max = glm::max(result.Max, result.Min);
    return result;
}

UiBatch& UiDrawList::BatchFor(TextureId texture)
{
    const bool clipped = Clipping();
    if (!m_Batches.empty()) {
        UiBatch& last = m_Batches.back();
        if (last.Texture == texture && last.Clipped == clipped && (!clipped || last.Clip == CurrentClip())) {
            return last;
        }
    }
    UiBatch batch;
    batch.Texture = texture;
    batch.Clipped = clipped;
    if (clipped) {
        batch.Clip = CurrentClip();
    }
    batch.FirstIndex = static_cast<std::uint32_t>(m_Indices.size());
    return m_Batches.emplace_back(batch);
}

void UiDrawList::AddQuad(TextureId texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin,
                         glm::vec2 uvMax, Color color)
{
    Changed();
    UiBatch& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    const auto rgba = color.ToRgba8();
    const std::array<glm::vec2, 4> uvs{uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax,
                                       glm::vec2(uvMin.x, uvMax.y)};
    for (std::size_t i = 0; i < 4; ++i) {
        m_Vertices.push_back(UiVertex{corners[i], uvs[i], rgba});
    }
    for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m_Indices.push_back(base + index);
    }
    batch.IndexCount += 6;
}

void UiDrawList::AddTriangles(TextureId texture, const std::vector<UiVertex>& vertices,
                              const std::vector<std::uint32_t>& indices)
{
    if (indices.empty()) {
        return;
    }
    Changed();
    UiBatch& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : indices) {
        m_Indices.push_back(base + index);
    }
    batch.IndexCount += static_cast<std::uint32_t>(indices.size());
}

void UiDrawList::Append(const UiDrawList& other)
{
    Changed();
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    m_Vertices.insert(m_Vertices.end(), other.m_Vertices.begin(), other.m_Vertices.end());
    for (const UiBatch& from : other.m_Batches) {
        UiBatch& batch = BatchFor(from.Texture);
        const auto first = other.m_Indices.begin() + from.FirstIndex;
        for (auto it = first; it != first + from.IndexCount; ++it) {
            m_Indices.push_back(base + *it);
        }
        batch.IndexCount += from.IndexCount;
    }
}

void UiDrawList::Overwrite(std::uint32_t firstVertex, std::uint32_t firstIndex, const UiDrawList& part)
{
    Changed();
    std::copy(part.m_Vertices.begin(), part.m_Vertices.end(), m_Vertices.begin() + firstVertex);
    auto at = m_Indices.begin() + firstIndex;
    for (const std::uint32_t index : part.m_Indices) {
        *at++ = firstVertex + index;
    }
}

void UiDrawList::PushClip(const PixelRect& rect)
{
    m_Clips.push_back(Clipping() ? rect.Intersect(CurrentClip()) : rect);
}

void UiDrawList::PopClip()
{
    if (!m_Clips.empty()) {
        m_Clips.pop_back();
    }
}

std::uint64_t UiDrawList::NextVersion()
{
    return ++s_LastVersion;
}

bool UiDrawList::SameContent(const UiDrawList& other) const
{
    return m_Vertices == other.m_Vertices && m_Indices == other.m_Indices && m_Batches == other.m_Batches;
}

void UiDrawList::Clear()
{
    Changed();
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Clips.clear();
}

} // namespace engine
