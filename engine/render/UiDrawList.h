#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// One corner of a 2D triangle: window pixels from the bottom-left corner, texture coordinates (0..1, v up,
// as Sprite gives them) and a straight-alpha colour that multiplies the texture.
struct UiVertex
{
    glm::vec2 Position{0.0f};
    glm::vec2 Uv{0.0f};
    std::array<std::uint8_t, 4> Rgba{255, 255, 255, 255};

    bool operator==(const UiVertex&) const = default;
};

// A pixel rectangle (min inclusive, max exclusive), bottom-left origin.
struct PixelRect
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    bool operator==(const PixelRect&) const = default;
    bool Contains(glm::vec2 point) const
    {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max.x && point.y < Max.y;
    }
    PixelRect Intersect(const PixelRect& other) const;
};

// A run of indices drawn with one texture and one clip rectangle.
struct UiBatch
{
    TextureId Texture = kNoTexture;
    bool Clipped = false;
    PixelRect Clip;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;

    bool operator==(const UiBatch&) const = default;
};

// The triangles of one layer of 2D drawing (a canvas), in draw order. Consecutive triangles with the same
// texture and clip share a batch, so a renderer draws a whole canvas in a few calls. Clips nest: a pushed
// clip is intersected with the one in force.
//
// Each content has a version: a list that is changed gets a new one, and a copy keeps its source's, so a
// renderer that sees a version it drew before knows the triangles are the same and may keep what it uploaded.
class UiDrawList
{
public:
    // Four corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(TextureId texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax,
                 Color color);
    // Any triangles: `indices` index into `vertices`, three per triangle.
    void AddTriangles(TextureId texture, const std::vector<UiVertex>& vertices,
                      const std::vector<std::uint32_t>& indices);

    // Every batch of `other` (drawn without clips of its own), under the clip in force here.
    void Append(const UiDrawList& other);

    // Writes the triangles of `part` (one batch's worth) over as many vertices and indices of this list from
    // `firstVertex` and `firstIndex`: a piece redrawn in place, with its counts and texture unchanged.
    void Overwrite(std::uint32_t firstVertex, std::uint32_t firstIndex, const UiDrawList& part);

    void PushClip(const PixelRect& rect);
    void PopClip();
    bool Clipping() const { return !m_Clips.empty(); }
    // The clip in force (only meaningful while Clipping()).
    const PixelRect& CurrentClip() const { return m_Clips.back(); }

    const std::vector<UiVertex>& Vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    const std::vector<UiBatch>& Batches() const { return m_Batches; }
    bool Empty() const { return m_Indices.empty(); }
    // Never 0; the same number for the same content, unique among all lists' contents since start-up.
    std::uint64_t Version() const { return m_Version; }
    // The same triangles, batches and clips (the versions aside).
    bool SameContent(const UiDrawList& other) const;

    void Clear();

private:
    UiBatch& BatchFor(TextureId texture);
    static std::uint64_t NextVersion();
    void Changed() { m_Version = NextVersion(); }

    std::vector<UiVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<UiBatch> m_Batches;
    std::vector<PixelRect> m_Clips;
    std::uint64_t m_Version = NextVersion();
};

} // namespace engine
