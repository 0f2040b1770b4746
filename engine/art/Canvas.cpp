#include "engine/art/Canvas.h"

// The atlas is drawn at start-up in every build; an unoptimised build would take seconds over these loops,
// so they are compiled optimised there too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::art {

namespace {

Color Mix(Color a, Color b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

std::uint8_t Byte(float value)
{
    return static_cast<std::uint8_t>(value <= 0.0f ? 0.0f : value >= 1.0f ? 255.0f : value * 255.0f + 0.5f);
}

} // namespace

Color Paint::At(glm::vec2 point) const
{
    switch (Type) {
    case Kind::Solid:
        return A;
    case Kind::Linear: {
        const float dx = To.x - From.x, dy = To.y - From.y;
        const float length2 = dx * dx + dy * dy;
        return Mix(A, B,
                   length2 > 0.0f ? ((point.x - From.x) * dx + (point.y - From.y) * dy) / length2 : 0.0f);
    }
    case Kind::Radial: {
        const float dx = point.x - From.x, dy = point.y - From.y;
        return Mix(A, B, std::sqrt(dx * dx + dy * dy) / Radius);
    }
    }
    return A;
}

Canvas::Canvas(int width, int height)
    : m_Width(width), m_Height(height),
      m_Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f))
{
    assert(width > 0 && height > 0);
}

void Canvas::Fill(const Shape& shape, const art::Paint& paint, float softness)
{
    Cover(shape, &paint, nullptr, softness);
}

void Canvas::Fill(const Shape& shape, const art::Paint& paint, const Shape& clip, float softness)
{
    Cover(shape, &paint, &clip, softness);
}

void Canvas::Shadow(const Shape& shape, glm::vec2 offset, float blur, float opacity)
{
    Fill(Moved(shape, offset), art::Paint::Solid(Color{0.04f, 0.02f, 0.12f, opacity}), std::max(1.0f, blur));
}

void Canvas::Erase(const Shape& shape, float softness)
{
    Cover(shape, nullptr, nullptr, softness);
}

void Canvas::Cover(const Shape& shape, const art::Paint* paint, const Shape* clip, float softness)
{
    Bounds area = shape.Area().Grown(softness + 1.0f);
    if (clip) {
        area = area.Intersected(clip->Area().Grown(2.0f));
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(area.Min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.Min.y)));
    const int x1 = std::min(m_Width, static_cast<int>(std::ceil(area.Max.x)));
    const int y1 = std::min(m_Height, static_cast<int>(std::ceil(area.Max.y)));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const SampleGrid grid{static_cast<float>(x0), static_cast<float>(y0), x1 - x0, y1 - y0};
    std::vector<float> inside;
    shape.Distances(grid, inside);
    std::vector<float> within;
    if (clip) {
        clip->Distances(grid, within);
    }
    const bool solid = paint && paint->Type == art::Paint::Kind::Solid;
    const float* distance = inside.data();
    const float* clipDistance = clip ? within.data() : nullptr;
    for (int y = y0; y < y1; ++y) {
        glm::vec4* pixel = m_Pixels.data() + Index(x0, y);
        for (int x = x0; x < x1; ++x, ++pixel, ++distance) {
            // The share of the pixel inside the edge; soft edges ease in and out so shadows have no rim.
            float cover = 0.5f - *distance / softness;
            cover = cover < 0.0f ? 0.0f : cover > 1.0f ? 1.0f : cover;
            if (softness > 1.0f) {
                cover = cover * cover * (3.0f - 2.0f * cover);
            }
            if (clipDistance) {
                const float inClip = 0.5f - *clipDistance++;
                cover *= inClip < 0.0f ? 0.0f : inClip > 1.0f ? 1.0f : inClip;
            }
            if (cover <= 0.0f) {
                continue;
            }
            if (!paint) {
                const float keep = 1.0f - cover;
                *pixel = {pixel->x * keep, pixel->y * keep, pixel->z * keep, pixel->w * keep};
                continue;
            }
            const Color color =
                solid ? paint->A : paint->At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float alpha = color.A * cover;
            const float keep = 1.0f - alpha;
            *pixel = {color.R * alpha + pixel->x * keep, color.G * alpha + pixel->y * keep,
                      color.B * alpha + pixel->z * keep, alpha + pixel->w * keep};
        }
    }
}

PixelBuffer Canvas::ToPixels() const
{
    PixelBuffer out(m_Width, m_Height);
    CopyInto(out, 0, 0);
    return out;
}

void Canvas::CopyInto(PixelBuffer& target, int left, int top) const
{
    assert(left >= 0 && top >= 0 && left + m_Width <= target.Width() && top + m_Height <= target.Height());
    for (int y = 0; y < m_Height; ++y) {
        std::uint8_t* bytes =
            target.Bytes().data() + (static_cast<std::size_t>(top + y) * target.Width() + left) * 4;
        const glm::vec4* here = m_Pixels.data() + Index(0, y);
        for (int x = 0; x < m_Width; ++x, bytes += 4, ++here) {
            glm::vec4 pixel = *here;
            if (pixel.w <= 0.0f) {
                // Borrow the colour of the covered neighbours (alpha stays zero).
                for (int ny = std::max(0, y - 1); ny <= std::min(m_Height - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(m_Width - 1, x + 1); ++nx) {
                        const glm::vec4& near = m_Pixels[Index(nx, ny)];
                        pixel = {pixel.x + near.x, pixel.y + near.y, pixel.z + near.z, pixel.w + near.w};
                    }
                }
            }
            const float scale = pixel.w > 0.0f ? 1.0f / pixel.w : 0.0f;
            bytes[0] = Byte(pixel.x * scale);
            bytes[1] = Byte(pixel.y * scale);
            bytes[2] = Byte(pixel.z * scale);
            bytes[3] = Byte(here->w);
        }
    }
}

} // namespace engine::art
