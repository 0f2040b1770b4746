#include "engine/art/SpriteRecipe.h"
#include "engine/art/Style.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine::art {

namespace {

using glm::vec2;

void WhiteSquare(Canvas& canvas)
{
    canvas.Fill(Box(canvas.Size() * 0.5f, canvas.Size()), Paint::Solid(palette::kText));
}

void Disc(Canvas& canvas, float margin)
{
    const vec2 c = canvas.Size() * 0.5f;
    canvas.Fill(Circle(c, c.x - margin), Paint::Solid(palette::kText));
}

void RingShape(Canvas& canvas)
{
    canvas.Fill(Ring({64.0f, 64.0f}, 56.0f, 6.0f), Paint::Solid(palette::kText));
}

void Glow(Canvas& canvas)
{
    // Layers of falling light add up to a soft, roughly gaussian spot.
    const vec2 c{64.0f, 64.0f};
    for (const float radius : {64.0f, 46.0f, 30.0f, 16.0f}) {
        canvas.Fill(Circle(c, radius), Paint::Radial(c, radius, WhiteAt(0.35f), WhiteAt(0.0f)));
    }
}

// Sixteen rays around the centre, fading out towards the edge.
void Rays(Canvas& canvas)
{
    const vec2 c{128.0f, 128.0f};
    constexpr int kRays = 16;
    const float step = 2.0f * std::numbers::pi_v<float> / kRays;
    for (int i = 0; i < kRays; ++i) {
        const float a = step * static_cast<float>(i);
        const float a0 = a - step * 0.24f;
        const float a1 = a + step * 0.24f;
        const Shape ray = Polygon({c, c + 128.0f * vec2(std::sin(a0), -std::cos(a0)),
                                   c + 128.0f * vec2(std::sin(a1), -std::cos(a1))});
        canvas.Fill(ray, Paint::Radial(c, 126.0f, WhiteAt(0.95f), WhiteAt(0.0f)), Circle(c, 127.0f), 1.5f);
    }
}

void Sparkle(Canvas& canvas)
{
    const vec2 c{32.0f, 32.0f};
    const Shape star =
        Union(Polygon({{32, 2}, {37, 27}, {62, 32}, {37, 37}, {32, 62}, {27, 37}, {2, 32}, {27, 27}}),
              Circle(c, 7.0f));
    canvas.Fill(Circle(c, 20.0f), Paint::Radial(c, 20.0f, WhiteAt(0.5f), WhiteAt(0.0f)));
    canvas.Fill(star, Paint::Solid(palette::kText));
}

void SoftShadow(Canvas& canvas)
{
    const vec2 c{48.0f, 24.0f};
    canvas.Fill(Ellipse(c, {40.0f, 16.0f}), Paint::Solid(Color{0.04f, 0.02f, 0.12f, 0.5f}), 12.0f);
}

} // namespace

std::vector<SpriteRecipe> EffectRecipes()
{
    return {
        {"white", 16, 16, {4.0f, 4.0f, 4.0f, 4.0f}, {0.5f, 0.5f}, WhiteSquare},
        {"dot",
         32,
         32,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Disc(c, 2.0f);
         }},
        {"circle",
         128,
         128,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Disc(c, 1.0f);
         }},
        {"ring", 128, 128, {}, {0.5f, 0.5f}, RingShape},
        {"glow", 128, 128, {}, {0.5f, 0.5f}, Glow},
        {"rays", 256, 256, {}, {0.5f, 0.5f}, Rays},
        {"sparkle", 64, 64, {}, {0.5f, 0.5f}, Sparkle},
        {"shadow", 96, 48, {}, {0.5f, 0.5f}, SoftShadow},
    };
}

std::vector<SpriteRecipe> EngineSpriteRecipes()
{
    std::vector<SpriteRecipe> all = IconRecipes();
    for (std::vector<SpriteRecipe> part : {FrameRecipes(), EffectRecipes()}) {
        all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return all;
}

} // namespace engine::art
