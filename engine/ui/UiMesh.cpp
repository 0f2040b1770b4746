#include "engine/ui/UiMesh.h"

#include <glm/vec4.hpp>

namespace engine {

void UiMesh::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
    m_Rgba = {255, 255, 255, 255};
}

std::uint32_t UiMesh::AddVertex(glm::vec2 position, glm::vec2 uv)
{
    m_Vertices.push_back(UiVertex{position, uv, m_Rgba});
    return static_cast<std::uint32_t>(m_Vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
}

void UiMesh::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax)
{
    const std::uint32_t a = AddVertex(min, uvMin);
    const std::uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y});
    const std::uint32_t c = AddVertex(max, uvMax);
    const std::uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void UiMesh::AddPolygon(const glm::vec2* positions, const glm::vec2* uvs, int count)
{
    if (count < 3) {
        return;
    }
    const std::uint32_t first = AddVertex(positions[0], uvs[0]);
    for (int i = 1; i < count; ++i) {
        AddVertex(positions[i], uvs[i]);
    }
    for (int i = 1; i + 1 < count; ++i) {
        AddTriangle(first, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1));
    }
}

void UiMesh::Transform(const glm::mat4& toScreen)
{
    for (UiVertex& vertex : m_Vertices) {
        const glm::vec4 moved = toScreen * glm::vec4(vertex.Position, 0.0f, 1.0f);
        vertex.Position = glm::vec2(moved);
    }
}

} // namespace engine
