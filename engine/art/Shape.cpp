#include "engine/art/Shape.h"

// The atlas is drawn at start-up in every build; an unoptimised build would take seconds over these loops,
// so they are compiled optimised there too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

namespace engine::art {

namespace {

using detail::Frame;
using detail::ShapeNode;

// Calls `distance(x, y)` with each grid point taken into the shape's own frame and stores the results. The
// loops use plain floats and no library calls: the rasteriser runs at start-up in every build, also
// unoptimised ones, where each small call would cost more than the arithmetic.
template <class F> void ForEachPoint(const SampleGrid& grid, const Frame& f, float* out, F distance)
{
    for (int j = 0; j < grid.Height; ++j) {
        const float y = grid.Y + static_cast<float>(j) + 0.5f;
        float x = grid.X + 0.5f;
        float lx = f.A * x + f.B * y + f.X;
        float ly = f.C * x + f.D * y + f.Y;
        for (int i = 0; i < grid.Width; ++i) {
            *out++ = distance(lx, ly);
            lx += f.A;
            ly += f.C;
        }
    }
}

class CircleNode final : public ShapeNode
{
public:
    CircleNode(glm::vec2 centre, float radius) : m_X(centre.x), m_Y(centre.y), m_Radius(radius) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const float cx = m_X, cy = m_Y, r = m_Radius;
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
        });
    }

private:
    float m_X, m_Y, m_Radius;
};

class EllipseNode final : public ShapeNode
{
public:
    EllipseNode(glm::vec2 centre, glm::vec2 radii) : m_Centre(centre), m_Radii(radii) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        // A close estimate of the distance (exact on the axes), good for one-pixel edges.
        const float cx = m_Centre.x, cy = m_Centre.y, rx = m_Radii.x, ry = m_Radii.y;
        const float inside = -std::min(rx, ry);
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            const float qx = x - cx, qy = y - cy;
            const float k0 = std::sqrt(qx * qx / (rx * rx) + qy * qy / (ry * ry));
            const float k1 = std::sqrt(qx * qx / (rx * rx * rx * rx) + qy * qy / (ry * ry * ry * ry));
            return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : inside;
        });
    }

private:
    glm::vec2 m_Centre, m_Radii;
};

class BoxNode final : public ShapeNode
{
public:
    BoxNode(glm::vec2 centre, glm::vec2 half, float radius) : m_Centre(centre), m_Half(half), m_Radius(radius)
    {
    }
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const float cx = m_Centre.x, cy = m_Centre.y, r = m_Radius;
        const float hx = m_Half.x - r, hy = m_Half.y - r;
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            const float qx = (x > cx ? x - cx : cx - x) - hx;
            const float qy = (y > cy ? y - cy : cy - y) - hy;
            const float ox = qx > 0.0f ? qx : 0.0f, oy = qy > 0.0f ? qy : 0.0f;
            const float most = qx > qy ? qx : qy;
            return std::sqrt(ox * ox + oy * oy) + (most < 0.0f ? most : 0.0f) - r;
        });
    }

private:
    glm::vec2 m_Centre, m_Half;
    float m_Radius;
};

class CapsuleNode final : public ShapeNode
{
public:
    CapsuleNode(glm::vec2 from, glm::vec2 to, float radius) : m_From(from), m_To(to), m_Radius(radius) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const float ax = m_From.x, ay = m_From.y, r = m_Radius;
        const float dx = m_To.x - ax, dy = m_To.y - ay;
        const float length2 = dx * dx + dy * dy;
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            const float px = x - ax, py = y - ay;
            float t = length2 > 0.0f ? (px * dx + py * dy) / length2 : 0.0f;
            t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
            const float ex = px - dx * t, ey = py - dy * t;
            return std::sqrt(ex * ex + ey * ey) - r;
        });
    }

private:
    glm::vec2 m_From, m_To;
    float m_Radius;
};

class PolygonNode final : public ShapeNode
{
public:
    explicit PolygonNode(std::vector<glm::vec2> points) : m_Points(std::move(points)) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const glm::vec2* v = m_Points.data();
        const std::size_t n = m_Points.size();
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            float nearest = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
            float sign = 1.0f;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                const float wx = x - v[i].x, wy = y - v[i].y;
                float t = (wx * ex + wy * ey) / (ex * ex + ey * ey);
                t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
                const float bx = wx - ex * t, by = wy - ey * t;
                const float d2 = bx * bx + by * by;
                nearest = d2 < nearest ? d2 : nearest;
                // Crossings of a ray to the right tell inside from outside.
                const bool above = y >= v[i].y;
                const bool below = y < v[j].y;
                const bool left = ex * wy > ey * wx;
                if ((above && below && left) || (!above && !below && !left)) {
                    sign = -sign;
                }
            }
            return sign * std::sqrt(nearest);
        });
    }

private:
    std::vector<glm::vec2> m_Points;
};

class RingNode final : public ShapeNode
{
public:
    RingNode(glm::vec2 centre, float radius, float halfWidth)
        : m_Centre(centre), m_Radius(radius), m_HalfWidth(halfWidth)
    {
    }
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const float cx = m_Centre.x, cy = m_Centre.y, r = m_Radius, w = m_HalfWidth;
        ForEachPoint(grid, frame, out, [=](float x, float y) {
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
            return (d < 0.0f ? -d : d) - w;
        });
    }

private:
    glm::vec2 m_Centre;
    float m_Radius, m_HalfWidth;
};

class HalfPlaneNode final : public ShapeNode
{
public:
    HalfPlaneNode(glm::vec2 point, glm::vec2 normal) : m_Point(point), m_Normal(normal) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        const float px = m_Point.x, py = m_Point.y, nx = m_Normal.x, ny = m_Normal.y;
        ForEachPoint(grid, frame, out, [=](float x, float y) { return -((x - px) * nx + (y - py) * ny); });
    }

private:
    glm::vec2 m_Point, m_Normal;
};

enum class Combine
{
    Union,
    Intersect,
    Subtract
};

class CombineNode final : public ShapeNode
{
public:
    CombineNode(Combine how, Shape a, Shape b) : m_How(how), m_A(std::move(a)), m_B(std::move(b)) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        m_A.Node().Distances(grid, frame, out);
        std::vector<float> second(grid.Count());
        float* other = second.data();
        m_B.Node().Distances(grid, frame, other);
        const std::size_t count = grid.Count();
        switch (m_How) {
        case Combine::Union:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = other[i] < out[i] ? other[i] : out[i];
            }
            break;
        case Combine::Intersect:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = other[i] > out[i] ? other[i] : out[i];
            }
            break;
        case Combine::Subtract:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] = -other[i] > out[i] ? -other[i] : out[i];
            }
            break;
        }
    }

private:
    Combine m_How;
    Shape m_A, m_B;
};

class GrowNode final : public ShapeNode
{
public:
    GrowNode(Shape shape, float by) : m_Shape(std::move(shape)), m_By(by) {}
    void Distances(const SampleGrid& grid, const Frame& frame, float* out) const override
    {
        m_Shape.Node().Distances(grid, frame, out);
        for (std::size_t i = 0, count = grid.Count(); i < count; ++i) {
            out[i] -= m_By;
        }
    }

private:
    Shape m_Shape;
    float m_By;
};

// A rigid move of the shape: canvas points are taken into its frame by `m_Inverse` first.
class MoveNode final : public ShapeNode
{
public:
    MoveNode(Shape shape, Frame inverse) : m_Shape(std::move(shape)), m_Inverse(inverse) {}
    void Distances(const SampleGrid& grid, const Frame& f, float* out) const override
    {
        const Frame& g = m_Inverse;
        const Frame both{g.A * f.A + g.B * f.C, g.A * f.B + g.B * f.D,       g.C * f.A + g.D * f.C,
                         g.C * f.B + g.D * f.D, g.A * f.X + g.B * f.Y + g.X, g.C * f.X + g.D * f.Y + g.Y};
        m_Shape.Node().Distances(grid, both, out);
    }

private:
    Shape m_Shape;
    Frame m_Inverse;
};

Bounds BoundsOf(const std::vector<glm::vec2>& points)
{
    Bounds area{points.front(), points.front()};
    for (glm::vec2 point : points) {
        area.Min = glm::min(area.Min, point);
        area.Max = glm::max(area.Max, point);
    }
    return area;
}

template <class N, class... Args> Shape Make(Bounds area, Args&&... args)
{
    return Shape(std::make_shared<const N>(std::forward<Args>(args)...), area);
}

} // namespace

Bounds Bounds::United(const Bounds& other) const
{
    return {glm::min(Min, other.Min), glm::max(Max, other.Max)};
}

Bounds Bounds::Intersected(const Bounds& other) const
{
    return {glm::max(Min, other.Min), glm::min(Max, other.Max)};
}

float Shape::operator()(glm::vec2 point) const
{
    float distance = 0.0f;
    m_Node->Distances({point.x - 0.5f, point.y - 0.5f, 1, 1}, Frame{}, &distance);
    return distance;
}

void Shape::Distances(const SampleGrid& grid, std::vector<float>& out) const
{
    out.resize(grid.Count());
    m_Node->Distances(grid, Frame{}, out.data());
}

Shape Circle(glm::vec2 centre, float radius)
{
    return Make<CircleNode>({centre - radius, centre + radius}, centre, radius);
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii)
{
    return Make<EllipseNode>({centre - radii, centre + radii}, centre, radii);
}

Shape Box(glm::vec2 centre, glm::vec2 half, float radius)
{
    return Make<BoxNode>({centre - half, centre + half}, centre, half, radius);
}

Shape Capsule(glm::vec2 from, glm::vec2 to, float radius)
{
    return Make<CapsuleNode>({glm::min(from, to) - radius, glm::max(from, to) + radius}, from, to, radius);
}

Shape Polygon(std::vector<glm::vec2> points)
{
    const Bounds area = BoundsOf(points);
    return Make<PolygonNode>(area, std::move(points));
}

Shape Ring(glm::vec2 centre, float radius, float halfWidth)
{
    const float outer = radius + halfWidth;
    return Make<RingNode>({centre - outer, centre + outer}, centre, radius, halfWidth);
}

Shape Star(glm::vec2 centre, float outer, float inner)
{
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + radius * glm::vec2(std::sin(angle), -std::cos(angle)));
    }
    return Polygon(std::move(points));
}

Shape HalfPlane(glm::vec2 point, glm::vec2 inside, Bounds area)
{
    const float length = std::sqrt(inside.x * inside.x + inside.y * inside.y);
    return Make<HalfPlaneNode>(area, point, inside / length);
}

Shape Cut(const Shape& shape, glm::vec2 point, glm::vec2 inside)
{
    return Intersect(shape, HalfPlane(point, inside, shape.Area()));
}

Shape Union(const Shape& a, const Shape& b)
{
    return Make<CombineNode>(a.Area().United(b.Area()), Combine::Union, a, b);
}

Shape Intersect(const Shape& a, const Shape& b)
{
    return Make<CombineNode>(a.Area().Intersected(b.Area()), Combine::Intersect, a, b);
}

Shape Subtract(const Shape& a, const Shape& b)
{
    return Make<CombineNode>(a.Area(), Combine::Subtract, a, b);
}

Shape Grow(const Shape& shape, float by)
{
    return Make<GrowNode>(by > 0.0f ? shape.Area().Grown(by) : shape.Area(), shape, by);
}

Shape Moved(const Shape& shape, glm::vec2 by)
{
    return Make<MoveNode>(shape.Area().Moved(by), shape, Frame{1.0f, 0.0f, 0.0f, 1.0f, -by.x, -by.y});
}

Shape Rotated(const Shape& shape, glm::vec2 pivot, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Canvas to shape: pivot + R(-angle) (p - pivot).
    const Frame inverse{
        c, s, -s, c, pivot.x - c * pivot.x - s * pivot.y, pivot.y + s * pivot.x - c * pivot.y};
    const Bounds& old = shape.Area();
    std::vector<glm::vec2> corners;
    for (glm::vec2 corner :
         {old.Min, glm::vec2(old.Max.x, old.Min.y), old.Max, glm::vec2(old.Min.x, old.Max.y)}) {
        const glm::vec2 q = corner - pivot;
        corners.push_back(pivot + glm::vec2(q.x * c - q.y * s, q.x * s + q.y * c));
    }
    return Make<MoveNode>(BoundsOf(corners), shape, inverse);
}

} // namespace engine::art
