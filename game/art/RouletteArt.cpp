/*
 * Draws the roulette pictures: the wheel, its separate pointer and the ring tile in two states.
 * Wheel and Pointer are used directly as draw functions, while Slot takes a flag, so
 * RouletteRecipes wraps it in two small lambdas. As the paint is layered, each function works from
 * the back to the front.
 */
#include "engine/art/Style.h"
#include "game/art/GameArt.h"

#include <cmath>
#include <numbers>

namespace game::art {

namespace {

using namespace engine::art;
namespace palette = engine::palette;
using engine::Color;
using glm::vec2;

void Wheel(Canvas& canvas)
{
    const Color colours[] = {palette::kRed,    palette::kGold,   palette::kBlue,    palette::kGreen,
                             palette::kPurple, palette::kOrange, palette::kDiamond, palette::kPink};
    const vec2 c{64.0f, 66.0f};
    const Shape disc = Circle(c, 50.0f);
    Base(canvas, Grow(disc, 4.0f));
    canvas.Fill(Grow(disc, 4.0f), Paint::Vertical(12.0f, palette::kGoldLight, 120.0f, palette::kOrange));
    for (int i = 0; i < 8; ++i) {
        // Each wedge covers 45 degrees, centred on i times 45. Wedge 0 runs from -22.5 to 22.5
        // degrees around the top, and with sine for x and minus cosine for y the next ones follow
        // clockwise.
        const float a0 = (static_cast<float>(i) - 0.5f) * std::numbers::pi_v<float> / 4.0f;
        const float a1 = a0 + std::numbers::pi_v<float> / 4.0f;
        const Shape wedge = Polygon({c, c + 48.0f * vec2(std::sin(a0), -std::cos(a0)),
                                     c + 48.0f * vec2(std::sin(a1), -std::cos(a1))});
        // The wedge's outer edge is a straight chord. With corners at 48 its middle is still 48 *
        // cos(22.5) = 44.3 from the centre, beyond the circle of 44, so the coloured area ends in
        // a round edge without gaps. A smaller corner radius would break that.
        canvas.Fill(wedge, Paint::Solid(colours[i]), Circle(c, 44.0f));
    }
    canvas.Fill(Circle(c, 44.0f), Paint::Radial(c, 44.0f, WhiteAt(0.0f), WhiteAt(0.25f)));
    canvas.Fill(Grow(Circle(c, 10.0f), 3.0f), Paint::Solid(palette::kOutline));
    Face(canvas, Circle(c, 10.0f), kGoldShades);
    const Shape pointer = Grow(Polygon({{54, 6}, {74, 6}, {64, 26}}), 3.0f);
    // The pointer overlaps the disc, so it gets a base of its own after the wheel is finished.
    Base(canvas, pointer, 4.0f);
    Face(canvas, pointer, kRedShades);
}

void Pointer(Canvas& canvas)
{
    // The triangle's tip at y 114 is the point the pivot in RouletteRecipes is computed from; move
    // both together.
    const Shape drop =
        Union(Circle({48.0f, 42.0f}, 32.0f), Grow(Polygon({{24, 58}, {72, 58}, {48, 114}}), 3.0f));
    Icon(canvas, drop, kRedShades);
    canvas.Fill(Grow(Circle({48.0f, 42.0f}, 13.0f), 3.0f), Paint::Solid(palette::kRedDark));
    Face(canvas, Circle({48.0f, 42.0f}, 13.0f), kGoldShades);
}

// A tile of the roulette ring: unlit (dark) or lit (gold frame with a glow).
void Slot(Canvas& canvas, bool lit)
{
    const Shape tile = Box({64.0f, 64.0f}, {50.0f, 50.0f}, 18.0f);
    if (lit) {
        canvas.Fill(Grow(tile, 10.0f), Paint::Solid(palette::kGoldLight.WithAlpha(0.8f)), 12.0f);
    } else {
        canvas.Shadow(tile, {0.0f, 4.0f}, 6.0f, 0.45f);
    }
    canvas.Fill(Grow(tile, 3.0f), Paint::Solid(palette::kOutline));
    const Shades frame =
        lit ? kGoldShades : Shades{palette::kPanelFrame, palette::kPanelFrameDark, palette::kOutline};
    Face(canvas, tile, frame);
    // The tile spans 14 to 114, so shrinking it by 7 gives 21 to 107, the ends of both gradients
    // below.
    const Shape face = Grow(tile, -7.0f);
    if (lit) {
        canvas.Fill(face, Paint::Vertical(21.0f, palette::kPanel, 107.0f, palette::kGoldLight));
    } else {
        canvas.Fill(face, Paint::Vertical(21.0f, palette::kBackground, 107.0f, palette::kBackgroundLight));
    }
    // Taking away a copy moved down by 4 leaves a band along the top edge, darkened as if the
    // frame cast a shadow on the face.
    canvas.Fill(Subtract(face, Moved(face, {0.0f, 4.0f})), Paint::Solid(Color{0.0f, 0.0f, 0.0f, 0.2f}));
}

} // namespace

std::vector<SpriteRecipe> RouletteRecipes()
{
    // The pointer's pivot is its tip, so it can be placed at the slot it points to.
    return {
        {"wheel", 128, 128, {}, {0.5f, 0.5f}, Wheel},
        {"roulette_pointer", 96, 128, {}, {0.5f, 1.0f - 114.0f / 128.0f}, Pointer},
        {"slot_off",
         128,
         128,
         {36.0f, 36.0f, 36.0f, 36.0f},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Slot(c, false);
         }},
        {"slot_on",
         128,
         128,
         {36.0f, 36.0f, 36.0f, 36.0f},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Slot(c, true);
         }},
    };
}

} // namespace game::art
