#pragma once

#include "engine/art/Shape.h"
#include "engine/core/Color.h"
#include "engine/render/PixelBuffer.h"

#include <glm/vec4.hpp>
#include <vector>

namespace engine::art {

// What fills a shape: one colour, a linear gradient from `From` (colour A) to `To` (colour B), or a radial
// one from colour A at the centre `From` to colour B at `Radius` and beyond.
struct Paint
{
    enum class Kind
    {
        Solid,
        Linear,
        Radial
    };

    Kind Type = Kind::Solid;
    Color A = Color::White();
    Color B = Color::White();
    glm::vec2 From{0.0f};
    glm::vec2 To{0.0f};
    float Radius = 1.0f;

    static Paint Solid(Color color) { return {Kind::Solid, color, color}; }
    static Paint Linear(glm::vec2 from, Color a, glm::vec2 to, Color b)
    {
        return {Kind::Linear, a, b, from, to};
    }
    // Top colour at y = `top`, bottom colour at y = `bottom`.
    static Paint Vertical(float top, Color a, float bottom, Color b)
    {
        return Linear({0, top}, a, {0, bottom}, b);
    }
    static Paint Radial(glm::vec2 centre, float radius, Color inner, Color outer)
    {
        return {Kind::Radial, inner, outer, centre, centre, radius};
    }

    Color At(glm::vec2 point) const;
};

// A picture being drawn on the CPU: premultiplied colour in floats, y down, pixel centres at +0.5. Shapes are
// painted over what is there with edges that fade over one pixel (anti-aliased) or more (soft).
class Canvas
{
public:
    Canvas(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    glm::vec2 Size() const { return {m_Width, m_Height}; }

    // Paints `paint` inside `shape`, its edge fading over `softness` pixels.
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    // The same, limited to the inside of `clip`.
    void Fill(const Shape& shape, const Paint& paint, const Shape& clip, float softness = 1.0f);
    // A soft dark copy of `shape` moved by `offset`, its edge blurred over `blur` pixels.
    void Shadow(const Shape& shape, glm::vec2 offset, float blur, float opacity);
    // Makes the inside of `shape` transparent again.
    void Erase(const Shape& shape, float softness = 1.0f);

    // The premultiplied colour of a pixel (x right, y down).
    glm::vec4 At(int x, int y) const { return m_Pixels[Index(x, y)]; }
    // Straight-alpha RGBA8, rows top down. Fully transparent pixels take the colour of their neighbours, so
    // filtering at an edge does not pull in black.
    PixelBuffer ToPixels() const;
    // The same written into `target` with this picture's top-left corner at (left, top).
    void CopyInto(PixelBuffer& target, int left, int top) const;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x);
    }
    void Cover(const Shape& shape, const Paint* paint, const Shape* clip, float softness);

    int m_Width = 0;
    int m_Height = 0;
    std::vector<glm::vec4> m_Pixels;
};

} // namespace engine::art
