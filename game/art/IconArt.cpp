/*
 * Draws the game's icons as layered vector shapes and lists them as sprite recipes. Each draw
 * function starts with Base or Icon on the joined outline, then paints its parts and details from
 * back to front, so the order of the calls decides what covers what. Coordinates are canvas units
 * with y growing downward, on a 128 by 128 picture except for the narrower bullet. The functions
 * keep no state between calls; ShieldShape and Camera only build shapes that others paint.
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

constexpr vec2 kCentre{64.0f, 64.0f};
// The extent given to the half planes in Coin, which have no limits of their own. It covers the
// full 128 by 128 canvas.
const Bounds kWhole{{0.0f, 0.0f}, {128.0f, 128.0f}};

void Coin(Canvas& canvas)
{
    const vec2 c{64.0f, 62.0f};
    const Shape rim = Circle(c, 52.0f);
    Base(canvas, rim);
    Face(canvas, rim, {palette::kGoldLight, palette::kOrange, palette::kGoldDark});
    const Shape face = Circle(c, 41.0f);
    // The gradient's ends are the circle's top and bottom, 62 - 41 = 21 and 62 + 41 = 103, so the
    // radius here, in the circle and in the ring below must change together.
    canvas.Fill(face, Paint::Vertical(c.y - 41.0f, palette::kOrange, c.y + 41.0f, palette::kGold));
    canvas.Fill(Ring(c, 41.0f, 1.5f), Paint::Solid(palette::kGoldDark.WithAlpha(0.6f)));
    // The dollar sign: two open loops and a bar, with a dark copy below for depth.
    const Shape top =
        Subtract(Ring({64.0f, 50.0f}, 10.5f, 5.0f),
                 Intersect(HalfPlane({64.0f, 0.0f}, {1, 0}, kWhole), HalfPlane({0, 47.0f}, {0, 1}, kWhole)));
    // The upper loop loses what lies right of x 64 and below y 47; this one loses what lies left
    // of x 64 and above y 74, so the two form an S. Their centres are 21 apart, twice the radius
    // 10.5, so the circles touch at y 60.5.
    const Shape bottom =
        Subtract(Ring({64.0f, 71.0f}, 10.5f, 5.0f), Intersect(HalfPlane({64.0f, 0.0f}, {-1, 0}, kWhole),
                                                              HalfPlane({0, 74.0f}, {0, -1}, kWhole)));
    const Shape sign = Union(Union(top, bottom), Capsule({64.0f, 32.0f}, {64.0f, 90.0f}, 3.5f));
    canvas.Fill(Moved(sign, {0.0f, 2.5f}), Paint::Solid(palette::kGoldDark));
    // One gradient spans the bar's end points, 32 to 90, so the loops and the bar are shaded as a
    // single piece.
    canvas.Fill(sign, Paint::Vertical(32.0f, palette::kText, 90.0f, palette::kGoldLight));
    Gloss(canvas, rim, 0.45f);
}

void Diamond(Canvas& canvas)
{
    const vec2 a{30, 34}, b{98, 34}, right{118, 56}, left{10, 56}, tip{64, 114};
    // Inner corners of the facets: m halves the top edge, (30 + 98) / 2 = 64, and l and r lie on
    // the line from left to right at y 56. The facets share these points and the outer corners and
    // tile the whole gem, three below that line and five above, so move a corner here and not in a
    // single facet.
    const vec2 m{64, 34}, l{42, 56}, r{86, 56};
    const Shape gem = Polygon({a, b, right, tip, left});
    Base(canvas, gem);
    Face(canvas, gem, kDiamondShades);
    const auto facet = [&](std::vector<vec2> points, Color color) {
        canvas.Fill(Polygon(std::move(points)), Paint::Solid(color), gem);
    };
    facet({left, l, tip}, palette::kDiamond);
    facet({l, r, tip}, Color::FromRgba8(0x7C, 0xEE, 0xFF));
    facet({r, right, tip}, palette::kDiamondDark);
    facet({a, m, l}, palette::kDiamondLight);
    facet({m, b, r}, Color::FromRgba8(0x8F, 0xF2, 0xFF));
    facet({m, r, l}, palette::kText);
    facet({a, l, left}, Color::FromRgba8(0x6A, 0xE6, 0xFF));
    facet({b, right, r}, palette::kDiamond);
    // An inner radius of 2.5 against an outer one of 9 gives thin points, so the star reads as a
    // sparkle.
    canvas.Fill(Star({38.0f, 46.0f}, 9.0f, 2.5f), Paint::Solid(WhiteAt(0.9f)));
}

void Bolt(Canvas& canvas)
{
    const Shape bolt =
        Grow(Polygon({{80, 8}, {28, 70}, {60, 70}, {44, 120}, {100, 52}, {68, 52}, {86, 8}}), 2.0f);
    Base(canvas, bolt);
    // Runs from the polygon's top at y 8 to its bottom at 120; the growth by 2 reaches slightly
    // past both ends.
    canvas.Fill(bolt, Paint::Vertical(8.0f, Color::FromRgba8(0xFF, 0xF6, 0x8A), 120.0f, palette::kOrange));
    Gloss(canvas, bolt, 0.4f);
}

void Lock(Canvas& canvas)
{
    // Keeps the upper half of the ring. The capsules continue it straight down from its sides at
    // 64 - 24 = 40 and 64 + 24 = 88, with the same thickness value of 7. They end at y 72, below
    // the body's top at 56, so the body has to be painted after the shackle to hide their ends.
    const Shape arch = Cut(Ring({64.0f, 50.0f}, 24.0f, 7.0f), {0, 50.0f}, {0, -1});
    const Shape shackle = Union(arch, Union(Capsule({40.0f, 50.0f}, {40.0f, 72.0f}, 7.0f),
                                            Capsule({88.0f, 50.0f}, {88.0f, 72.0f}, 7.0f)));
    const Shape body = Box({64.0f, 86.0f}, {42.0f, 30.0f}, 11.0f);
    Base(canvas, Union(shackle, body));
    Face(canvas, shackle, kSteelShades);
    Face(canvas, body, kGoldShades);
    Gloss(canvas, body, 0.4f);
    const Shape keyhole =
        Union(Circle({64.0f, 80.0f}, 8.0f), Polygon({{59, 82}, {69, 82}, {72, 100}, {56, 100}}));
    canvas.Fill(keyhole, Paint::Solid(palette::kGoldDark));
}

void Gift(Canvas& canvas)
{
    // The loops mirror each other about x 64: centres 20 to either side and opposite turns of 28
    // degrees.
    const Shape loopLeft = Rotated(Ellipse({44.0f, 30.0f}, {19.0f, 11.0f}), {44.0f, 30.0f}, 28.0f);
    const Shape loopRight = Rotated(Ellipse({84.0f, 30.0f}, {19.0f, 11.0f}), {84.0f, 30.0f}, -28.0f);
    const Shape bow = Union(loopLeft, loopRight);
    const Shape body = Box({64.0f, 88.0f}, {42.0f, 30.0f}, 6.0f);
    const Shape lid = Box({64.0f, 54.0f}, {50.0f, 13.0f}, 6.0f);
    Base(canvas, Union(Union(body, lid), bow));
    Face(canvas, bow, kGoldShades);
    canvas.Fill(Union(Ellipse({48.0f, 30.0f}, {9.0f, 4.0f}), Ellipse({80.0f, 30.0f}, {9.0f, 4.0f})),
                Paint::Solid(palette::kGoldDark.WithAlpha(0.7f)));
    Face(canvas, body, {palette::kPinkLight, palette::kPink, palette::kPinkDark});
    // The lid's shadow on the body. The strip covers y 66 to 74 and the lid ends at 54 + 13 = 67,
    // so it must come after the body and before the lid, which then hides its upper edge.
    canvas.Fill(Box({64.0f, 70.0f}, {40.0f, 4.0f}), Paint::Solid(palette::kPinkDark.WithAlpha(0.5f)), body);
    Face(canvas, lid, {palette::kPinkLight, palette::kPink, palette::kPinkDark});
    const Shape ribbon = Union(Box({64.0f, 88.0f}, {9.0f, 30.0f}), Box({64.0f, 54.0f}, {9.0f, 13.0f}));
    // One gradient for both ribbon pieces: 41 is the lid's top, 54 - 13, and 118 the body's
    // bottom, 88 + 30.
    canvas.Fill(ribbon, Paint::Vertical(41.0f, palette::kGoldLight, 118.0f, palette::kOrange),
                Union(body, lid));
    canvas.Fill(Circle({64.0f, 38.0f}, 9.0f),
                Paint::Vertical(29.0f, palette::kGoldLight, 47.0f, palette::kOrange));
    Gloss(canvas, lid, 0.45f);
}

void Hand(Canvas& canvas)
{
    // The finger's top is at 18 - 12 = 6. The pivot in IconRecipes is written for this place, at x
    // 58 and y 8, so moving the finger means changing the pivot too.
    const Shape finger = Capsule({58.0f, 18.0f}, {58.0f, 70.0f}, 12.0f);
    const Shape palm = Box({70.0f, 88.0f}, {30.0f, 24.0f}, 16.0f);
    const Shape thumb = Capsule({36.0f, 74.0f}, {50.0f, 94.0f}, 11.0f);
    const Shape knuckles = Union(Circle({80.0f, 66.0f}, 11.0f), Circle({96.0f, 72.0f}, 10.0f));
    const Shape cuff = Box({72.0f, 116.0f}, {26.0f, 9.0f}, 4.0f);
    const Shape hand = Union(Union(Union(finger, palm), Union(thumb, knuckles)), cuff);
    Base(canvas, hand);
    // The same union as the hand but without the cuff, which gets its own blue face below. Joining
    // the four parts first shades them as one piece.
    Face(canvas, Union(Union(finger, palm), Union(thumb, knuckles)), kWhiteShades);
    const Paint crease = Paint::Solid(palette::kGray);
    canvas.Fill(Capsule({72.0f, 72.0f}, {74.0f, 82.0f}, 1.8f), crease);
    canvas.Fill(Capsule({88.0f, 76.0f}, {90.0f, 86.0f}, 1.8f), crease);
    canvas.Fill(Capsule({46.0f, 80.0f}, {54.0f, 92.0f}, 1.8f), crease);
    Face(canvas, cuff, kBlueShades);
    Gloss(canvas, finger, 0.5f);
}

void FilledStar(Canvas& canvas)
{
    // The same shape as in EmptyStar, so swapping one picture for the other doesn't shift the
    // outline; change both together.
    const Shape star = Grow(Star({64.0f, 68.0f}, 52.0f, 24.0f), 4.0f);
    Icon(canvas, star, {palette::kGoldLight, palette::kOrange, palette::kGoldDark});
    // A faint star of half the radii, 26 and 12 against 52 and 24, set 2 units lower.
    canvas.Fill(Grow(Star({64.0f, 70.0f}, 26.0f, 12.0f), 2.0f), Paint::Solid(WhiteAt(0.18f)));
}

void EmptyStar(Canvas& canvas)
{
    const Shape star = Grow(Star({64.0f, 68.0f}, 52.0f, 24.0f), 4.0f);
    Base(canvas, star);
    canvas.Fill(star, Paint::Vertical(10.0f, palette::kBackgroundDeep, 120.0f, palette::kBackground));
    // Taking away a copy moved up by 4 leaves only a thin band along the lower edges, which
    // becomes a light lip.
    canvas.Fill(Subtract(star, Moved(star, {0.0f, -4.0f})), Paint::Solid(palette::kBackgroundLight), star);
}

void Crosshair(Canvas& canvas)
{
    const float r = 4.0f;
    // The ticks' round ends stop at 44 + 4 = 48 and the centre dot starts at 64 - 4.5 = 59.5, so
    // the space around the dot stays open. The ring, at y 34 on top, crosses the ticks.
    const Shape ticks = Union(Union(Capsule({64, 12}, {64, 44}, r), Capsule({64, 84}, {64, 116}, r)),
                              Union(Capsule({12, 64}, {44, 64}, r), Capsule({84, 64}, {116, 64}, r)));
    const Shape marks = Union(Union(ticks, Circle(kCentre, 4.5f)), Ring(kCentre, 30.0f, 2.5f));
    Base(canvas, marks, 2.5f);
    canvas.Fill(marks, Paint::Solid(palette::kText));
}

void HitMarker(Canvas& canvas)
{
    const float r = 4.5f;
    // The four strokes mirror each other about 64 (28 with 100, 50 with 78), and their inner ends
    // stay 14 units from the centre on both axes to leave the middle free.
    const Shape marks = Union(Union(Capsule({28, 28}, {50, 50}, r), Capsule({100, 28}, {78, 50}, r)),
                              Union(Capsule({28, 100}, {50, 78}, r), Capsule({100, 100}, {78, 78}, r)));
    Base(canvas, marks, 2.5f);
    canvas.Fill(marks, Paint::Solid(palette::kText));
}

void Bullet(Canvas& canvas)
{
    // The picture is 64 wide, so its middle is x 32. The ellipse is cut at y 62 while the casing
    // begins at 88 - 27 = 61; the overlap of one unit keeps a gap from showing.
    const Shape tip = Cut(Ellipse({32.0f, 62.0f}, {15.0f, 52.0f}), {0, 62.0f}, {0, -1});
    const Shape casing = Box({32.0f, 88.0f}, {15.0f, 27.0f}, 2.0f);
    const Shape rim = Box({32.0f, 116.0f}, {17.0f, 5.0f}, 2.0f);
    Base(canvas, Union(Union(tip, casing), rim), 4.0f);
    // Shades from side to side, which makes the parts look round. The ends are the casing's sides,
    // 32 - 15 = 17 and 32 + 15 = 47.
    const auto across = [](Color left, Color right) {
        return Paint::Linear({17, 0}, left, {47, 0}, right);
    };
    canvas.Fill(tip, across(Color::FromRgba8(0xFF, 0xB0, 0x7A), Color::FromRgba8(0xB0, 0x4A, 0x1E)));
    canvas.Fill(casing, across(palette::kGoldLight, palette::kGoldDark));
    canvas.Fill(rim, across(palette::kGold, palette::kGoldDark));
    canvas.Fill(Box({25.0f, 86.0f}, {3.0f, 24.0f}, 3.0f), Paint::Solid(WhiteAt(0.45f)));
}

// The inset counts from the outer edge: 0 grows the polygon by 3, while 10 grows it by 3 - 10 =
// -7, which puts the inner shield 10 units inside the outer one.
Shape ShieldShape(float inset)
{
    return Grow(Polygon({{64, 14}, {104, 26}, {102, 66}, {90, 92}, {64, 114}, {38, 92}, {26, 66}, {24, 26}}),
                3.0f - inset);
}

void Shield(Canvas& canvas)
{
    const Shape outer = ShieldShape(0.0f);
    Base(canvas, outer);
    Face(canvas, outer, kSteelShades);
    const Shape inner = ShieldShape(10.0f);
    Face(canvas, inner, kBlueShades);
    canvas.Fill(Star({64.0f, 62.0f}, 22.0f, 10.0f), Paint::Solid(palette::kText));
    Gloss(canvas, outer, 0.35f);
}

// Shared by Video and NoAds. The lens starts at x 90, the body's right side, and its growth by 3
// makes the two overlap.
Shape Camera()
{
    return Union(Box({52.0f, 64.0f}, {38.0f, 30.0f}, 10.0f),
                 Grow(Polygon({{90, 54}, {114, 38}, {114, 90}, {90, 74}}), 3.0f));
}

void Video(Canvas& canvas)
{
    Icon(canvas, Camera(), kWhiteShades);
    canvas.Fill(Grow(Polygon({{42, 50}, {42, 78}, {64, 64}}), 2.0f), Paint::Solid(palette::kGreen));
}

void NoAds(Canvas& canvas)
{
    const Shape ring = Ring(kCentre, 50.0f, 7.0f);
    const Shape slash = Rotated(Box(kCentre, {50.0f, 7.0f}), kCentre, 45.0f);
    // The slash has square ends whose corners lie about 50.5 from the centre; cutting it with the
    // circle of radius 50 keeps them within the ring's band.
    const Shape sign = Union(ring, Intersect(slash, Circle(kCentre, 50.0f)));
    // The camera is shrunk by 8 both here and in its face below; the two values must agree or the
    // base no longer fits the picture. The red sign is painted last so that the slash crosses the
    // camera.
    Base(canvas, Union(Grow(Camera(), -8.0f), sign));
    Face(canvas, Grow(Camera(), -8.0f), kWhiteShades);
    Face(canvas, sign, kRedShades);
}

void Trash(Canvas& canvas)
{
    // The hole reaches y 30, just past the handle's bottom at 29, so the handle is open below. The
    // lid, from 24 to 40, is painted later and closes it.
    const Shape handle =
        Subtract(Box({64.0f, 20.0f}, {16.0f, 9.0f}, 5.0f), Box({64.0f, 24.0f}, {8.0f, 6.0f}, 2.0f));
    const Shape lid = Box({64.0f, 32.0f}, {46.0f, 8.0f}, 4.0f);
    const Shape body = Grow(Polygon({{30, 44}, {98, 44}, {90, 114}, {38, 114}}), 4.0f);
    Base(canvas, Union(Union(handle, lid), body));
    Face(canvas, handle, kSteelShades);
    Face(canvas, body, kSteelShades);
    const Paint groove = Paint::Solid(palette::kSteelDark);
    // The outer grooves lean inward by 2 units on their way down, following the bin's narrowing
    // sides.
    canvas.Fill(Capsule({50, 58}, {52, 102}, 3.5f), groove);
    canvas.Fill(Capsule({64, 58}, {64, 102}, 3.5f), groove);
    canvas.Fill(Capsule({78, 58}, {76, 102}, 3.5f), groove);
    Face(canvas, lid, kSteelShades);
    Gloss(canvas, lid, 0.5f);
}

void Safebox(Canvas& canvas)
{
    const Shape feet =
        Union(Box({36.0f, 116.0f}, {9.0f, 6.0f}, 2.0f), Box({92.0f, 116.0f}, {9.0f, 6.0f}, 2.0f));
    const Shape body = Box({64.0f, 64.0f}, {52.0f, 48.0f}, 12.0f);
    // The feet begin at y 110 and the body ends at 112, so painting the body after the feet hides
    // their tops.
    Base(canvas, Union(body, feet));
    Face(canvas, feet, kSteelShades);
    Face(canvas, body, kSteelShades);
    const Shape door = Box({64.0f, 64.0f}, {40.0f, 36.0f}, 8.0f);
    canvas.Fill(door, Paint::Vertical(28.0f, palette::kSteel, 100.0f, palette::kSteelDark));
    canvas.Fill(Subtract(door, Moved(door, {0.0f, -3.0f})), Paint::Solid(WhiteAt(0.3f)));
    const Shape dial = Circle({60.0f, 64.0f}, 19.0f);
    // The base runs around the whole safe only, so inner parts get their dark edge by hand: the
    // shape grown by 3 in the outline colour, then the shape itself on top. The handle below does
    // the same.
    canvas.Fill(Grow(dial, 3.0f), Paint::Solid(palette::kOutline));
    Face(canvas, dial, kGoldShades);
    for (int i = 0; i < 8; ++i) {
        // Each mark starts 14 units above the dial's centre and is turned by 45 degrees per step,
        // which places the eight between the hub (radius 6) and the rim (19).
        canvas.Fill(Rotated(Circle({60.0f, 50.0f}, 2.2f), {60.0f, 64.0f}, 45.0f * i),
                    Paint::Solid(palette::kGoldDark));
    }
    canvas.Fill(Circle({60.0f, 64.0f}, 6.0f), Paint::Solid(palette::kGoldDark));
    canvas.Fill(Grow(Capsule({92, 54}, {92, 74}, 4.0f), 3.0f), Paint::Solid(palette::kOutline));
    Face(canvas, Capsule({92, 54}, {92, 74}, 4.0f), kGoldShades);
    Gloss(canvas, body, 0.3f);
}

void Heart(Canvas& canvas)
{
    // The circles reach out to 42 - 28 = 14 and 86 + 28 = 114, as do the triangle's upper corners
    // once grown by 4, so the sides run on without a step.
    const Shape heart = Union(Union(Circle({42, 48}, 28.0f), Circle({86, 48}, 28.0f)),
                              Grow(Polygon({{18, 60}, {110, 60}, {64, 110}}), 4.0f));
    Icon(canvas, heart, kRedShades);
}

void Skull(Canvas& canvas)
{
    const Shape head = Union(Circle({64.0f, 56.0f}, 44.0f), Box({64.0f, 96.0f}, {26.0f, 18.0f}, 8.0f));
    Icon(canvas, head, kWhiteShades);
    const Paint dark = Paint::Solid(palette::kOutline);
    canvas.Fill(Ellipse({46.0f, 62.0f}, {12.0f, 14.0f}), dark);
    canvas.Fill(Ellipse({82.0f, 62.0f}, {12.0f, 14.0f}), dark);
    canvas.Fill(Grow(Polygon({{64, 76}, {58, 88}, {70, 88}}), 1.0f), dark);
    // The gaps between the teeth end at 106 + 8 = 114, exactly the jaw's lower edge at 96 + 18.
    canvas.Fill(Box({54.0f, 106.0f}, {2.0f, 8.0f}), dark);
    canvas.Fill(Box({74.0f, 106.0f}, {2.0f, 8.0f}), dark);
}

void Clock(Canvas& canvas)
{
    const Shape dial = Circle({64.0f, 66.0f}, 48.0f);
    const Shape knob = Box({64.0f, 12.0f}, {10.0f, 6.0f}, 3.0f);
    Base(canvas, Union(dial, knob));
    Face(canvas, knob, kSteelShades);
    Face(canvas, dial, kBlueShades);
    canvas.Fill(Circle({64.0f, 66.0f}, 38.0f),
                Paint::Vertical(28.0f, palette::kText, 104.0f, palette::kGrayLight));
    const Paint hand = Paint::Solid(palette::kOutline);
    canvas.Fill(Capsule({64, 66}, {64, 38}, 4.0f), hand);
    canvas.Fill(Capsule({64, 66}, {84, 74}, 4.0f), hand);
    // Painted after the hands to cover the point where they meet.
    canvas.Fill(Circle({64.0f, 66.0f}, 6.0f), Paint::Solid(palette::kRed));
}

void Cart(Canvas& canvas)
{
    const Shape basket = Grow(Polygon({{30, 36}, {112, 36}, {100, 80}, {42, 80}}), 4.0f);
    // The slanted bar ends at (44, 94), where the rail starts with the same radius, so the two
    // join in a round corner. The basket is painted over the bar afterwards.
    const Shape handle = Union(Capsule({10, 22}, {26, 22}, 6.0f), Capsule({26, 22}, {44, 94}, 6.0f));
    const Shape rail = Capsule({44, 94}, {100, 94}, 6.0f);
    const Shape wheels = Union(Circle({50, 112}, 9.0f), Circle({94, 112}, 9.0f));
    Base(canvas, Union(Union(basket, handle), Union(rail, wheels)));
    Face(canvas, Union(handle, rail), kWhiteShades);
    Face(canvas, basket, kGoldShades);
    Gloss(canvas, basket, 0.4f);
    Face(canvas, wheels, kWhiteShades);
}

void Clipboard(Canvas& canvas)
{
    const Shape board = Box({64.0f, 70.0f}, {42.0f, 50.0f}, 10.0f);
    const Shape clip = Box({64.0f, 20.0f}, {20.0f, 10.0f}, 5.0f);
    Base(canvas, Union(board, clip));
    Face(canvas, board,
         {Color::FromRgba8(0xE8, 0x9C, 0x5A), Color::FromRgba8(0xC0, 0x6A, 0x2A), palette::kOutline});
    canvas.Fill(Box({64.0f, 72.0f}, {32.0f, 40.0f}, 5.0f), Paint::Solid(palette::kText));
    for (int i = 0; i < 3; ++i) {
        // Rows at y 52, 74 and 96, all on the paper, which spans 32 to 112. The tick's two strokes
        // share the point (47, y + 3).
        const float y = 52.0f + 22.0f * i;
        canvas.Fill(Union(Capsule({42, y - 2}, {47, y + 3}, 2.5f), Capsule({47, y + 3}, {55, y - 6}, 2.5f)),
                    Paint::Solid(palette::kGreen));
        canvas.Fill(Capsule({62, y}, {86, y}, 3.0f), Paint::Solid(palette::kGray));
    }
    Face(canvas, clip, kSteelShades);
}

} // namespace

// The sizes must match the coordinates used by the draw functions, for example 64 wide for the
// bullet. Pivots count upward from the bottom while drawing counts downward, hence the hand's 1 -
// 8 / 128 = 0.9375.
std::vector<SpriteRecipe> IconRecipes()
{
    // The hand's pivot is its finger tip, so it can be placed at what it points to.
    return {
        {"coin", 128, 128, {}, {0.5f, 0.5f}, Coin},
        {"diamond", 128, 128, {}, {0.5f, 0.5f}, Diamond},
        {"stamina", 128, 128, {}, {0.5f, 0.5f}, Bolt},
        {"lock", 128, 128, {}, {0.5f, 0.5f}, Lock},
        {"gift", 128, 128, {}, {0.5f, 0.5f}, Gift},
        {"hand", 128, 128, {}, {58.0f / 128.0f, 1.0f - 8.0f / 128.0f}, Hand},
        {"star", 128, 128, {}, {0.5f, 0.5f}, FilledStar},
        {"star_empty", 128, 128, {}, {0.5f, 0.5f}, EmptyStar},
        {"crosshair", 128, 128, {}, {0.5f, 0.5f}, Crosshair},
        {"hitmarker", 128, 128, {}, {0.5f, 0.5f}, HitMarker},
        {"bullet", 64, 128, {}, {0.5f, 0.5f}, Bullet},
        {"shield", 128, 128, {}, {0.5f, 0.5f}, Shield},
        {"video", 128, 128, {}, {0.5f, 0.5f}, Video},
        {"no_ads", 128, 128, {}, {0.5f, 0.5f}, NoAds},
        {"trash", 128, 128, {}, {0.5f, 0.5f}, Trash},
        {"safebox", 128, 128, {}, {0.5f, 0.5f}, Safebox},
        {"heart", 128, 128, {}, {0.5f, 0.5f}, Heart},
        {"skull", 128, 128, {}, {0.5f, 0.5f}, Skull},
        {"clock", 128, 128, {}, {0.5f, 0.5f}, Clock},
        {"cart", 128, 128, {}, {0.5f, 0.5f}, Cart},
        {"clipboard", 128, 128, {}, {0.5f, 0.5f}, Clipboard},
    };
}

} // namespace game::art
