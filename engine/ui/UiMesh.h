#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// The triangles a graphic makes of itself, in its rect's local space, before the canvas moves them to the
// screen. Graphics fill one through Graphic::OnPopulateMesh; the canvas reuses one buffer for all of them.
class UiMesh
{
public:
    void Clear();
    // The colour of the vertices added from now on.
    void SetColor(Color color) { m_Rgba = color.ToRgba8(); }

    std::uint32_t AddVertex(glm::vec2 position, glm::vec2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad from `min` to `max` with the texture rectangle `uvMin`..`uvMax`.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax);
    // A convex polygon (corners in order), as a fan of triangles.
    void AddPolygon(const glm::vec2* positions, const glm::vec2* uvs, int count);

    bool Empty() const { return m_Indices.empty(); }
    const std::vector<UiVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }

    // Moves the vertices from local space to screen pixels by `toScreen`.
    void Transform(const glm::mat4& toScreen);

private:
    std::vector<UiVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::array<std::uint8_t, 4> m_Rgba{255, 255, 255, 255};
};

} // namespace engine
