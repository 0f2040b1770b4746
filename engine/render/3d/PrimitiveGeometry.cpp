#include "engine/render/3d/PrimitiveGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr int kSegments = 16;
constexpr int kRings = 10;
constexpr float kPi = std::numbers::pi_v<float>;

class GeometryWriter
{
public:
    std::uint16_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
    {
        m_Geometry.Vertices.push_back({position, normal, uv});
        return static_cast<std::uint16_t>(m_Geometry.Vertices.size() - 1);
    }

    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        m_Geometry.Indices.insert(m_Geometry.Indices.end(), {a, b, c});
    }

    // Corners in order around the quad, either way round.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face of four corners around `normal`, centred on `center` and spanned by `u` and `v`.
    void Face(glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 normal)
    {
        const std::uint16_t a = Add(center - u - v, normal, {0, 0});
        const std::uint16_t b = Add(center + u - v, normal, {1, 0});
        const std::uint16_t c = Add(center + u + v, normal, {1, 1});
        const std::uint16_t d = Add(center - u + v, normal, {0, 1});
        Quad(a, b, c, d);
    }

    // Turns every triangle whose corners run the wrong way, judged by its vertices' normals.
    MeshGeometry Finish()
    {
        auto& indices = m_Geometry.Indices;
        const auto& vertices = m_Geometry.Vertices;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const MeshVertex& a = vertices[indices[i]];
            const MeshVertex& b = vertices[indices[i + 1]];
            const MeshVertex& c = vertices[indices[i + 2]];
            const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
            if (glm::dot(face, a.Normal + b.Normal + c.Normal) < 0.0f) {
                std::swap(indices[i + 1], indices[i + 2]);
            }
        }
        return std::move(m_Geometry);
    }

private:
    MeshGeometry m_Geometry;
};

glm::vec3 Around(float angle)
{
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

MeshGeometry Box()
{
    GeometryWriter out;
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    out.Face(x, z, y, {1, 0, 0});
    out.Face(-x, z, y, {-1, 0, 0});
    out.Face(y, x, z, {0, 1, 0});
    out.Face(-y, x, z, {0, -1, 0});
    out.Face(z, x, y, {0, 0, 1});
    out.Face(-z, x, y, {0, 0, -1});
    return out.Finish();
}

// A ring of vertices at height `y` and `radius`, with normals from `normalOf(direction)`.
template <class NormalOf>
std::uint16_t Ring(GeometryWriter& out, float y, float radius, float v, NormalOf normalOf)
{
    std::uint16_t first = 0;
    for (int s = 0; s <= kSegments; ++s) {
        const float u = static_cast<float>(s) / kSegments;
        const glm::vec3 direction = Around(u * 2.0f * kPi);
        const std::uint16_t index =
            out.Add(direction * radius + glm::vec3(0, y, 0), normalOf(direction), {u, v});
        if (s == 0) {
            first = index;
        }
    }
    return first;
}

void Strip(GeometryWriter& out, std::uint16_t lower, std::uint16_t upper)
{
    for (int s = 0; s < kSegments; ++s) {
        const auto i = static_cast<std::uint16_t>(s);
        out.Quad(static_cast<std::uint16_t>(lower + i), static_cast<std::uint16_t>(lower + i + 1),
                 static_cast<std::uint16_t>(upper + i + 1), static_cast<std::uint16_t>(upper + i));
    }
}

// Rings of a sphere of `radius` from latitude `from` to `to` (radians, -pi/2 at the bottom), its centre
// raised by `lift`; `v0`..`v1` is the texture range.
void SphereBand(GeometryWriter& out, float radius, float lift, float from, float to, int rings, float v0,
                float v1)
{
    std::uint16_t previous = 0;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const float latitude = from + (to - from) * t;
        const float ringRadius = radius * std::cos(latitude);
        const float height = radius * std::sin(latitude);
        const std::uint16_t ring =
            Ring(out, lift + height, ringRadius, v0 + (v1 - v0) * t, [latitude](glm::vec3 direction) {
                return glm::normalize(direction * std::cos(latitude) + glm::vec3(0, std::sin(latitude), 0));
            });
        if (r > 0) {
            Strip(out, previous, ring);
        }
        previous = ring;
    }
}

MeshGeometry Sphere()
{
    GeometryWriter out;
    SphereBand(out, 0.5f, 0.0f, -kPi / 2, kPi / 2, kRings, 0.0f, 1.0f);
    return out.Finish();
}

void Cap(GeometryWriter& out, float y, glm::vec3 normal)
{
    const std::uint16_t center = out.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const std::uint16_t first = Ring(out, y, 0.5f, 0.0f, [normal](glm::vec3) { return normal; });
    for (int s = 0; s < kSegments; ++s) {
        const auto i = static_cast<std::uint16_t>(first + s);
        out.Triangle(center, i, static_cast<std::uint16_t>(i + 1));
    }
}

MeshGeometry Cylinder()
{
    GeometryWriter out;
    const auto outwards = [](glm::vec3 direction) {
        return direction;
    };
    const std::uint16_t lower = Ring(out, -1.0f, 0.5f, 0.0f, outwards);
    const std::uint16_t upper = Ring(out, 1.0f, 0.5f, 1.0f, outwards);
    Strip(out, lower, upper);
    Cap(out, 1.0f, {0, 1, 0});
    Cap(out, -1.0f, {0, -1, 0});
    return out.Finish();
}

MeshGeometry Capsule()
{
    GeometryWriter out;
    const int half = kRings / 2;
    SphereBand(out, 0.5f, -0.5f, -kPi / 2, 0.0f, half, 0.0f, 0.25f);
    const auto outwards = [](glm::vec3 direction) {
        return direction;
    };
    const std::uint16_t lower = Ring(out, -0.5f, 0.5f, 0.25f, outwards);
    const std::uint16_t upper = Ring(out, 0.5f, 0.5f, 0.75f, outwards);
    Strip(out, lower, upper);
    SphereBand(out, 0.5f, 0.5f, 0.0f, kPi / 2, half, 0.75f, 1.0f);
    return out.Finish();
}

MeshGeometry Plane()
{
    GeometryWriter out;
    out.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    return out.Finish();
}

MeshGeometry Quad()
{
    GeometryWriter out;
    out.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return out.Finish();
}

} // namespace

MeshGeometry PrimitiveGeometry::Build(PrimitiveMesh mesh)
{
    switch (mesh) {
    case PrimitiveMesh::Box:
        return Box();
    case PrimitiveMesh::Sphere:
        return Sphere();
    case PrimitiveMesh::Cylinder:
        return Cylinder();
    case PrimitiveMesh::Capsule:
        return Capsule();
    case PrimitiveMesh::Plane:
        return Plane();
    case PrimitiveMesh::Quad:
        return Quad();
    case PrimitiveMesh::None:
        break;
    }
    return {};
}

BoundingSphere PrimitiveGeometry::Bounds(MeshId mesh)
{
    switch (static_cast<PrimitiveMesh>(mesh)) {
    case PrimitiveMesh::Sphere:
        return {{}, 0.5f};
    case PrimitiveMesh::Cylinder:
        return {{}, std::sqrt(1.25f)};
    case PrimitiveMesh::Capsule:
        return {{}, 1.0f};
    case PrimitiveMesh::Plane:
        return {{}, std::sqrt(50.0f)};
    case PrimitiveMesh::Quad:
        return {{}, std::sqrt(0.5f)};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::None:
        break;
    }
    return {{}, std::sqrt(0.75f)};
}

glm::vec3 PrimitiveGeometry::Extents(MeshId mesh)
{
    switch (static_cast<PrimitiveMesh>(mesh)) {
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case PrimitiveMesh::Plane:
        return {5.0f, 0.0f, 5.0f};
    case PrimitiveMesh::Quad:
        return {0.5f, 0.5f, 0.0f};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::None:
        break;
    }
    return {0.5f, 0.5f, 0.5f};
}

} // namespace engine
