#include "engine/ui/ImageFill.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kNothing = 0.001f;
constexpr float kWhole = 0.999f;

// A convex polygon of at most a few corners, clipped in place.
struct Polygon
{
    std::array<glm::vec2, 12> Points{};
    int Count = 0;
};

float Cross(glm::vec2 a, glm::vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of `polygon` on the left of the line through `origin` along `direction`.
void ClipLeftOf(Polygon& polygon, glm::vec2 origin, glm::vec2 direction)
{
    Polygon kept;
    for (int i = 0; i < polygon.Count; ++i) {
        const glm::vec2 a = polygon.Points[static_cast<size_t>(i)];
        const glm::vec2 b = polygon.Points[static_cast<size_t>((i + 1) % polygon.Count)];
        const float sideA = Cross(direction, a - origin);
        const float sideB = Cross(direction, b - origin);
        if (sideA >= 0.0f) {
            kept.Points[static_cast<size_t>(kept.Count++)] = a;
        }
        // A corner on the line is kept as it is; only a real crossing adds a point.
        if ((sideA > 0.0f && sideB < 0.0f) || (sideA < 0.0f && sideB > 0.0f)) {
            const float t = sideA / (sideA - sideB);
            kept.Points[static_cast<size_t>(kept.Count++)] = a + (b - a) * t;
        }
    }
    polygon = kept;
}

// Exact along the axes, so wedges that end on a rect's edge leave no slivers.
glm::vec2 Direction(float degrees)
{
    const float quarters = degrees / 90.0f;
    if (std::abs(quarters - std::round(quarters)) < 1e-5f) {
        constexpr glm::vec2 axes[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
        const int quarter = ((static_cast<int>(std::lround(quarters)) % 4) + 4) % 4;
        return axes[quarter];
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// Adds the part of the rect between the angles `from` and `to` (degrees, counter-clockwise, at most 90
// apart) around `centre`.
void AddWedge(UiMesh& mesh, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 centre, float from,
              float to)
{
    Polygon polygon;
    polygon.Points[0] = rect.Min();
    polygon.Points[1] = {rect.Max().x, rect.Min().y};
    polygon.Points[2] = rect.Max();
    polygon.Points[3] = {rect.Min().x, rect.Max().y};
    polygon.Count = 4;
    ClipLeftOf(polygon, centre, Direction(from));
    ClipLeftOf(polygon, centre, -Direction(to));
    if (polygon.Count < 3) {
        return;
    }
    std::array<glm::vec2, 12> uvs{};
    for (int i = 0; i < polygon.Count; ++i) {
        const glm::vec2 across = (polygon.Points[static_cast<size_t>(i)] - rect.Min()) / rect.Size();
        uvs[static_cast<size_t>(i)] = uvMin + across * (uvMax - uvMin);
    }
    mesh.AddPolygon(polygon.Points.data(), uvs.data(), polygon.Count);
}

// Where a radial fill turns and the angles it covers at a full fill, counter-clockwise from Low to High.
struct Sweep
{
    glm::vec2 Centre{0.0f};
    float Low = 0.0f;
    float High = 0.0f;
};

Sweep RadialSweep(const Rect& rect, FillMethod method, int origin, bool clockwise)
{
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const glm::vec2 mid = rect.Center();
    const int at = origin & 3;
    switch (method) {
    case FillMethod::Radial90: {
        constexpr float lows[] = {0.0f, -90.0f, 180.0f, 90.0f};
        const glm::vec2 corners[] = {min, {min.x, max.y}, max, {max.x, min.y}};
        return {corners[at], lows[at], lows[at] + 90.0f};
    }
    case FillMethod::Radial180: {
        constexpr float lows[] = {0.0f, -90.0f, 180.0f, 90.0f};
        const glm::vec2 edges[] = {{mid.x, min.y}, {min.x, mid.y}, {mid.x, max.y}, {max.x, mid.y}};
        return {edges[at], lows[at], lows[at] + 180.0f};
    }
    default: {
        constexpr float starts[] = {270.0f, 0.0f, 90.0f, 180.0f};
        const float start = starts[at];
        return clockwise ? Sweep{mid, start - 360.0f, start} : Sweep{mid, start, start + 360.0f};
    }
    }
}

// Clockwise fills grow from High downwards, the others from Low upwards; wedges of at most 90 degrees
// keep every piece convex.
void AddRadial(UiMesh& mesh, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, FillMethod method,
               int origin, float amount, bool clockwise)
{
    const Sweep sweep = RadialSweep(rect, method, origin, clockwise);
    const float span = (sweep.High - sweep.Low) * amount;
    const float from = clockwise ? sweep.High - span : sweep.Low;
    const int pieces = std::max(1, static_cast<int>(std::ceil(span / 90.0f - 1e-4f)));
    for (int i = 0; i < pieces; ++i) {
        const float a = from + span * static_cast<float>(i) / static_cast<float>(pieces);
        const float b = from + span * static_cast<float>(i + 1) / static_cast<float>(pieces);
        AddWedge(mesh, rect, uvMin, uvMax, sweep.Centre, a, b);
    }
}

} // namespace

void AddFilledRect(UiMesh& mesh, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, FillMethod method,
                   int origin, float amount, bool clockwise)
{
    if (amount < kNothing || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return;
    }
    glm::vec2 min = rect.Min();
    glm::vec2 max = rect.Max();
    if (amount >= kWhole) {
        mesh.AddRect(min, max, uvMin, uvMax);
        return;
    }
    const int axis = method == FillMethod::Horizontal ? 0 : method == FillMethod::Vertical ? 1 : -1;
    if (axis < 0) {
        AddRadial(mesh, rect, uvMin, uvMax, method, origin, amount, clockwise);
        return;
    }
    if (origin == 1) {
        min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
        uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
    } else {
        max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
        uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
    }
    mesh.AddRect(min, max, uvMin, uvMax);
}

} // namespace engine
