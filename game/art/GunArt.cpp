/*
 * Draws the gun badges on 160 by 80 canvases, in units where y grows downward. Each draw function
 * joins overlapping boxes and polygons into one gun shape, builds a second shape for the details
 * and passes both to Silhouette, which does the painting. GunRecipes pairs the draw functions with
 * their sprite names.
 */
#include "engine/art/Style.h"
#include "game/art/GameArt.h"

namespace game::art {

namespace {

using namespace engine::art;
namespace palette = engine::palette;
using glm::vec2;

// Gun-type badges: white silhouettes pointing right with the icons' dark outline, so a window can tint them.
void Silhouette(Canvas& canvas, const Shape& gun, const Shape& details)
{
    // The order matters, as later paint covers earlier: the base lies under the white face, and
    // the grey details go on last so that neither the face nor the gloss hides them.
    Base(canvas, gun, 4.0f);
    Face(canvas, gun, kWhiteShades);
    Gloss(canvas, gun, 0.3f);
    canvas.Fill(details, Paint::Solid(palette::kGray), gun);
}

void Handgun(Canvas& canvas)
{
    const Shape slide = Box({82.0f, 26.0f}, {44.0f, 11.0f}, 3.0f);
    const Shape frame = Box({76.0f, 40.0f}, {34.0f, 5.0f}, 2.0f);
    const Shape grip = Rotated(Box({50.0f, 58.0f}, {12.0f, 20.0f}, 4.0f), {50.0f, 58.0f}, 14.0f);
    // Keeps the part of the ring below y 44. The frame reaches down to 40 + 5 = 45, so it covers
    // the cut ends. The bounds must contain the whole kept arc, whose lowest point is 46 + 10 + 3
    // = 59.
    const Shape guard =
        Intersect(Ring({78.0f, 46.0f}, 10.0f, 3.0f), HalfPlane({0.0f, 44.0f}, {0, 1}, {{60, 40}, {96, 62}}));
    const Shape gun = Union(Union(slide, frame), Union(grip, guard));
    Shape grooves = Box({104.0f, 26.0f}, {1.5f, 8.0f});
    // Grooves stand at x 104, 110, 116 and 122, short of the slide's right end at 82 + 44 = 126.
    for (int i = 1; i < 4; ++i) {
        grooves = Union(grooves, Box({104.0f + 6.0f * i, 26.0f}, {1.5f, 8.0f}));
    }
    Silhouette(canvas, gun, grooves);
}

void Submachine(Canvas& canvas)
{
    const Shape body = Box({80.0f, 30.0f}, {38.0f, 11.0f}, 3.0f);
    const Shape barrel = Box({128.0f, 29.0f}, {12.0f, 4.0f}, 2.0f);
    const Shape magazine = Box({92.0f, 56.0f}, {7.0f, 18.0f}, 2.0f);
    const Shape grip = Rotated(Box({60.0f, 54.0f}, {8.0f, 15.0f}, 3.0f), {60.0f, 54.0f}, 14.0f);
    const Shape stock = Union(Box({30.0f, 30.0f}, {14.0f, 4.0f}), Box({16.0f, 36.0f}, {4.0f, 13.0f}, 2.0f));
    const Shape gun = Union(Union(body, barrel), Union(Union(magazine, grip), stock));
    Silhouette(canvas, gun, Box({80.0f, 26.0f}, {26.0f, 2.0f}, 1.0f));
}

void Rifle(Canvas& canvas)
{
    const Shape body = Box({80.0f, 30.0f}, {34.0f, 10.0f}, 3.0f);
    const Shape guard = Box({124.0f, 29.0f}, {12.0f, 7.0f}, 2.0f);
    const Shape barrel = Box({146.0f, 28.0f}, {11.0f, 2.5f}, 1.0f);
    const Shape sight = Box({88.0f, 17.0f}, {12.0f, 4.0f}, 1.0f);
    // Turns about (94, 40), the body's lower edge, instead of its own centre, so the magazine
    // tilts but its top stays attached to the body.
    const Shape magazine = Rotated(Box({94.0f, 54.0f}, {7.0f, 15.0f}, 2.0f), {94.0f, 40.0f}, -16.0f);
    const Shape grip = Rotated(Box({66.0f, 52.0f}, {7.0f, 13.0f}, 3.0f), {66.0f, 52.0f}, 16.0f);
    const Shape stock = Grow(Polygon({{48, 24}, {14, 26}, {10, 44}, {48, 38}}), 2.0f);
    const Shape gun =
        Union(Union(Union(body, guard), Union(barrel, sight)), Union(Union(magazine, grip), stock));
    Silhouette(canvas, gun,
               Union(Box({124.0f, 29.0f}, {9.0f, 1.5f}), Box({80.0f, 30.0f}, {20.0f, 2.0f}, 1.0f)));
}

void Shotgun(Canvas& canvas)
{
    const Shape barrel = Box({112.0f, 25.0f}, {42.0f, 4.0f}, 2.0f);
    // The tube starts at y 30 and the barrel ends at 29, which leaves a thin slot between them
    // wherever the pump or receiver doesn't bridge it.
    const Shape tube = Box({106.0f, 34.0f}, {36.0f, 4.0f}, 2.0f);
    const Shape pump = Box({112.0f, 35.0f}, {15.0f, 7.0f}, 3.0f);
    const Shape receiver = Box({60.0f, 31.0f}, {18.0f, 10.0f}, 3.0f);
    const Shape grip = Rotated(Box({46.0f, 46.0f}, {6.0f, 10.0f}, 3.0f), {46.0f, 46.0f}, 20.0f);
    const Shape stock = Grow(Polygon({{44, 25}, {8, 32}, {8, 50}, {44, 40}}), 2.0f);
    const Shape gun = Union(Union(Union(barrel, tube), Union(pump, receiver)), Union(grip, stock));
    Shape ridges = Box({104.0f, 35.0f}, {1.5f, 5.0f});
    for (int i = 1; i < 4; ++i) {
        ridges = Union(ridges, Box({104.0f + 5.0f * i, 35.0f}, {1.5f, 5.0f}));
    }
    Silhouette(canvas, gun, ridges);
}

} // namespace

std::vector<SpriteRecipe> GunRecipes()
{
    return {
        {"gun_handgun", 160, 80, {}, {0.5f, 0.5f}, Handgun},
        {"gun_smg", 160, 80, {}, {0.5f, 0.5f}, Submachine},
        {"gun_rifle", 160, 80, {}, {0.5f, 0.5f}, Rifle},
        {"gun_shotgun", 160, 80, {}, {0.5f, 0.5f}, Shotgun},
    };
}

} // namespace game::art
