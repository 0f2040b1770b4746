#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine::art {

// An axis-aligned box in canvas pixels (y down), min inclusive.
struct Bounds
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    Bounds Grown(float by) const { return {Min - by, Max + by}; }
    Bounds Moved(glm::vec2 by) const { return {Min + by, Max + by}; }
    Bounds United(const Bounds& other) const;
    Bounds Intersected(const Bounds& other) const;
};

// Sample points laid out as pixel centres: column i, row j is at (X + i + 0.5, Y + j + 0.5).
struct SampleGrid
{
    float X = 0.0f;
    float Y = 0.0f;
    int Width = 0;
    int Height = 0;

    std::size_t Count() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height); }
};

namespace detail {

// Maps canvas points to a shape's own frame: local = (A x + B y + X, C x + D y + Y).
struct Frame
{
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float X = 0.0f;
    float Y = 0.0f;
};

// One step of a shape's description; it writes its signed distance at every point of a grid at once, so a
// whole picture is drawn in tight loops rather than one call per pixel.
class ShapeNode
{
public:
    virtual ~ShapeNode() = default;
    virtual void Distances(const SampleGrid& grid, const Frame& frame, float* out) const = 0;
};

} // namespace detail

// A filled outline given by its signed distance in pixels: negative inside, zero on the edge, positive
// outside. `Area` holds every point where the distance is at most zero, so drawing can skip the rest.
// Shapes are small values that share their description.
class Shape
{
public:
    Shape(std::shared_ptr<const detail::ShapeNode> node, Bounds area) : m_Node(std::move(node)), m_Area(area)
    {
    }

    const Bounds& Area() const { return m_Area; }
    // The distance at one point.
    float operator()(glm::vec2 point) const;
    // The distances at every point of `grid`, row by row.
    void Distances(const SampleGrid& grid, std::vector<float>& out) const;
    const detail::ShapeNode& Node() const { return *m_Node; }

private:
    std::shared_ptr<const detail::ShapeNode> m_Node;
    Bounds m_Area;
};

Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
// A box of half-size `half` around `centre` whose corners are rounded by `radius`.
Shape Box(glm::vec2 centre, glm::vec2 half, float radius = 0.0f);
// A line from `from` to `to` with round ends, `radius` thick on each side.
Shape Capsule(glm::vec2 from, glm::vec2 to, float radius);
// A closed polygon of the points in order (either winding).
Shape Polygon(std::vector<glm::vec2> points);
// A circle's outline of `halfWidth` on each side of `radius`.
Shape Ring(glm::vec2 centre, float radius, float halfWidth);
// A five-pointed star with one point straight up.
Shape Star(glm::vec2 centre, float outer, float inner);
// The half of the plane on the side of the line through `point` that `inside` (a direction) points to;
// `area` stands for it where drawing needs bounds.
Shape HalfPlane(glm::vec2 point, glm::vec2 inside, Bounds area);
// The part of `shape` on the side of the line through `point` that `inside` points to.
Shape Cut(const Shape& shape, glm::vec2 point, glm::vec2 inside);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
// `a` with `b` cut out of it.
Shape Subtract(const Shape& a, const Shape& b);
// Moves the edge outwards by `by` pixels (inwards when negative), rounding convex corners.
Shape Grow(const Shape& shape, float by);
Shape Moved(const Shape& shape, glm::vec2 by);
// Turned by `degrees` clockwise on screen (y down) about `pivot`.
Shape Rotated(const Shape& shape, glm::vec2 pivot, float degrees);

} // namespace engine::art
