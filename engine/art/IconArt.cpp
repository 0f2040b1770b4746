#include "engine/art/SpriteRecipe.h"
#include "engine/art/Style.h"

#include <cmath>

namespace engine::art {

namespace {

using glm::vec2;

constexpr vec2 kCentre{64.0f, 64.0f};

Shape RightArrow()
{
    return Grow(Polygon({{20, 52}, {66, 52}, {66, 30}, {108, 64}, {66, 98}, {66, 76}, {20, 76}}), 4.0f);
}

void Arrow(Canvas& canvas, float degrees)
{
    Icon(canvas, Rotated(RightArrow(), kCentre, degrees), kWhiteShades);
}

void Gear(Canvas& canvas)
{
    Shape gear = Circle(kCentre, 38.0f);
    for (int i = 0; i < 8; ++i) {
        gear = Union(std::move(gear), Rotated(Box({64.0f, 20.0f}, {10.0f, 14.0f}, 4.0f), kCentre, 45.0f * i));
    }
    const Shape body = Subtract(std::move(gear), Circle(kCentre, 15.0f));
    Icon(canvas, body, kWhiteShades);
    canvas.Fill(Ring(kCentre, 26.0f, 2.5f), Paint::Solid(palette::kGray));
}

Shape Speaker()
{
    return Grow(Polygon({{18, 50}, {38, 50}, {62, 28}, {62, 100}, {38, 78}, {18, 78}}), 4.0f);
}

// The part of a circle's outline that fans out to the right of `centre`.
Shape Wave(vec2 centre, float radius)
{
    const float a = 0.85f;
    return Cut(Cut(Ring(centre, radius, 5.5f), centre, {std::sin(a), std::cos(a)}), centre,
               {std::sin(a), -std::cos(a)});
}

void SoundOn(Canvas& canvas)
{
    const Shape figure = Union(Union(Speaker(), Wave({62, 64}, 22.0f)), Wave({62, 64}, 42.0f));
    Icon(canvas, figure, kWhiteShades);
}

Shape Cross(vec2 centre, float half, float radius)
{
    return Union(Capsule(centre - half, centre + half, radius),
                 Capsule({centre.x + half, centre.y - half}, {centre.x - half, centre.y + half}, radius));
}

void SoundOff(Canvas& canvas)
{
    const Shape speaker = Speaker();
    const Shape cross = Cross({92, 64}, 15.0f, 6.0f);
    Base(canvas, Union(speaker, cross));
    Face(canvas, speaker, kWhiteShades);
    Gloss(canvas, speaker);
    Face(canvas, cross, kRedShades);
}

Shape Note()
{
    const Shape heads = Union(Rotated(Ellipse({40, 94}, {16, 12}), {40, 94}, -20.0f),
                              Rotated(Ellipse({88, 84}, {16, 12}), {88, 84}, -20.0f));
    const Shape stems = Union(Box({52.0f, 58.0f}, {4.0f, 36.0f}), Box({100.0f, 48.0f}, {4.0f, 36.0f}));
    const Shape beam = Polygon({{48, 22}, {104, 10}, {104, 30}, {48, 42}});
    return Union(Union(heads, stems), beam);
}

void MusicOn(Canvas& canvas)
{
    Icon(canvas, Note(), kWhiteShades);
}

void MusicOff(Canvas& canvas)
{
    const Shape note = Note();
    const Shape slash = Capsule({22, 22}, {106, 106}, 6.0f);
    Base(canvas, Union(note, slash));
    Face(canvas, note, kWhiteShades);
    Gloss(canvas, note);
    canvas.Fill(Grow(slash, kOutlineWidth), Paint::Solid(palette::kOutline));
    Face(canvas, slash, kRedShades);
}

void Close(Canvas& canvas)
{
    Icon(canvas, Cross(kCentre, 32.0f, 12.0f), kWhiteShades);
}

void Plus(Canvas& canvas)
{
    Icon(canvas, Union(Capsule({64, 22}, {64, 106}, 13.0f), Capsule({22, 64}, {106, 64}, 13.0f)),
         kWhiteShades);
}

void Check(Canvas& canvas)
{
    Icon(canvas, Union(Capsule({26, 66}, {52, 92}, 12.0f), Capsule({52, 92}, {102, 34}, 12.0f)),
         kWhiteShades);
}

void Play(Canvas& canvas)
{
    Icon(canvas, Grow(Polygon({{42, 28}, {42, 100}, {100, 64}}), 8.0f), kWhiteShades);
}

} // namespace

std::vector<SpriteRecipe> IconRecipes()
{
    return {
        {"arrow_right",
         128,
         128,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Arrow(c, 0.0f);
         }},
        {"arrow_down",
         128,
         128,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Arrow(c, 90.0f);
         }},
        {"arrow_left",
         128,
         128,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Arrow(c, 180.0f);
         }},
        {"arrow_up",
         128,
         128,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             Arrow(c, 270.0f);
         }},
        {"gear", 128, 128, {}, {0.5f, 0.5f}, Gear},
        {"sound_on", 128, 128, {}, {0.5f, 0.5f}, SoundOn},
        {"sound_off", 128, 128, {}, {0.5f, 0.5f}, SoundOff},
        {"music_on", 128, 128, {}, {0.5f, 0.5f}, MusicOn},
        {"music_off", 128, 128, {}, {0.5f, 0.5f}, MusicOff},
        {"close", 128, 128, {}, {0.5f, 0.5f}, Close},
        {"plus", 128, 128, {}, {0.5f, 0.5f}, Plus},
        {"check", 128, 128, {}, {0.5f, 0.5f}, Check},
        {"play", 128, 128, {}, {0.5f, 0.5f}, Play},
    };
}

} // namespace engine::art
