#include "engine/art/SpriteRecipe.h"
#include "engine/art/Style.h"

namespace engine::art {

namespace {

using glm::vec2;

// A thick button: a dark lip under a gradient face with a gloss band, all inside a dark outline.
void Button(Canvas& canvas, const Shades& shades)
{
    const Shape outer = Box({96.0f, 54.0f}, {88.0f, 46.0f}, 28.0f);
    Base(canvas, outer, 3.0f);
    canvas.Fill(outer, Paint::Solid(shades.Dark));
    const Shape face = Box({96.0f, 50.0f}, {88.0f, 42.0f}, 26.0f);
    Face(canvas, face, shades);
    const Shape band = Box({96.0f, 27.0f}, {76.0f, 12.0f}, 12.0f);
    canvas.Fill(band, Paint::Vertical(15.0f, WhiteAt(0.45f), 39.0f, WhiteAt(0.12f)), face);
}

void RoundButton(Canvas& canvas, const Shades& shades)
{
    const Shape outer = Circle({56.0f, 58.0f}, 48.0f);
    Base(canvas, outer, 3.0f);
    canvas.Fill(outer, Paint::Solid(shades.Dark));
    const Shape face = Circle({56.0f, 53.0f}, 45.0f);
    Face(canvas, face, shades);
    Gloss(canvas, face, 0.4f);
    const float half = 17.0f;
    const vec2 c{56.0f, 53.0f};
    const Shape cross = Union(Capsule(c - half, c + half, 8.0f),
                              Capsule({c.x + half, c.y - half}, {c.x - half, c.y + half}, 8.0f));
    canvas.Fill(Moved(Grow(cross, 3.0f), {0.0f, 2.0f}), Paint::Solid(shades.Dark));
    canvas.Fill(cross, Paint::Solid(palette::kText));
}

void Panel(Canvas& canvas)
{
    const Shape outer = Box({80.0f, 78.0f}, {68.0f, 66.0f}, 34.0f);
    canvas.Shadow(outer, {0.0f, 6.0f}, 10.0f, 0.5f);
    canvas.Fill(Grow(outer, 3.0f), Paint::Solid(palette::kOutline));
    canvas.Fill(outer, Paint::Vertical(12.0f, palette::kPanelFrame, 144.0f, palette::kPanelFrameDark));
    canvas.Fill(Subtract(outer, Moved(outer, {0.0f, 3.0f})), Paint::Solid(WhiteAt(0.45f)));
    const Shape face = Box({80.0f, 76.0f}, {58.0f, 56.0f}, 26.0f);
    canvas.Fill(Grow(face, 2.0f), Paint::Solid(palette::kPanelFrameDark));
    canvas.Fill(face, Paint::Vertical(20.0f, palette::kPanel, 132.0f, palette::kPanelShade));
}

void DarkPanel(Canvas& canvas)
{
    const Shape outer = Box({48.0f, 48.0f}, {42.0f, 42.0f}, 22.0f);
    const Shape inner = Grow(outer, -3.0f);
    canvas.Fill(Subtract(outer, inner), Paint::Solid(palette::kBackgroundLight.WithAlpha(0.95f)));
    canvas.Fill(inner, Paint::Solid(palette::kBackgroundDeep.WithAlpha(0.82f)));
}

void InnerPanel(Canvas& canvas)
{
    const Shape well = Box({48.0f, 48.0f}, {44.0f, 44.0f}, 20.0f);
    canvas.Fill(well, Paint::Vertical(4.0f, palette::kPanelShade, 92.0f, Color::FromRgba8(0xE6, 0xE0, 0xFC)));
    canvas.Fill(Subtract(well, Moved(well, {0.0f, 5.0f})),
                Paint::Solid(palette::kPanelFrameDark.WithAlpha(0.25f)));
    canvas.Fill(Subtract(well, Moved(well, {0.0f, -3.0f})), Paint::Solid(WhiteAt(0.8f)));
}

void Header(Canvas& canvas)
{
    const Shape outer = Box({96.0f, 46.0f}, {88.0f, 36.0f}, 22.0f);
    Base(canvas, outer, 3.0f);
    canvas.Fill(outer, Paint::Solid(palette::kGoldDark));
    const Shape face = Box({96.0f, 43.0f}, {88.0f, 33.0f}, 20.0f);
    Face(canvas, face, {palette::kGoldLight, palette::kOrange, palette::kGoldDark});
    canvas.Fill(Box({96.0f, 24.0f}, {78.0f, 9.0f}, 9.0f),
                Paint::Vertical(15.0f, WhiteAt(0.5f), 33.0f, WhiteAt(0.1f)), face);
}

void Badge(Canvas& canvas)
{
    const Shape pill = Box({32.0f, 23.0f}, {27.0f, 18.0f}, 12.0f);
    canvas.Shadow(pill, {0.0f, 2.0f}, 3.0f, 0.4f);
    canvas.Fill(Grow(pill, 3.0f), Paint::Solid(palette::kText));
    Face(canvas, pill, kRedShades);
    Gloss(canvas, pill, 0.35f);
}

void RedDot(Canvas& canvas)
{
    const Shape dot = Circle({20.0f, 19.0f}, 14.0f);
    canvas.Shadow(dot, {0.0f, 2.0f}, 3.0f, 0.4f);
    canvas.Fill(Grow(dot, 3.0f), Paint::Solid(palette::kText));
    Face(canvas, dot, kRedShades);
    Gloss(canvas, dot, 0.45f);
}

void BarBackground(Canvas& canvas)
{
    const Shape bar = Box({48.0f, 20.0f}, {45.0f, 17.0f}, 12.0f);
    canvas.Fill(Grow(bar, 2.0f), Paint::Solid(palette::kOutline));
    canvas.Fill(bar, Paint::Solid(palette::kBackgroundDeep));
    canvas.Fill(Subtract(bar, Moved(bar, {0.0f, 4.0f})), Paint::Solid(Color{0.0f, 0.0f, 0.0f, 0.35f}));
    canvas.Fill(Subtract(bar, Moved(bar, {0.0f, -2.0f})), Paint::Solid(palette::kBackgroundLight));
}

void BarFill(Canvas& canvas, const Shades& shades)
{
    const Shape bar = Box({48.0f, 20.0f}, {45.0f, 15.0f}, 10.0f);
    canvas.Fill(bar, Paint::Solid(shades.Dark));
    const Shape face = Box({48.0f, 19.0f}, {45.0f, 14.0f}, 9.0f);
    Face(canvas, face, shades);
    canvas.Fill(Box({48.0f, 12.0f}, {38.0f, 4.0f}, 4.0f), Paint::Solid(WhiteAt(0.45f)), face);
}

} // namespace

std::vector<SpriteRecipe> FrameRecipes()
{
    const glm::vec4 button{40.0f, 40.0f, 40.0f, 40.0f};
    const auto buttonOf = [&](std::string name, Shades shades) {
        return SpriteRecipe{std::move(name), 192, 112, button, {0.5f, 0.5f}, [shades](Canvas& canvas) {
                                Button(canvas, shades);
                            }};
    };
    const auto barOf = [](std::string name, Shades shades) {
        return SpriteRecipe{
            std::move(name), 96, 40, {16.0f, 16.0f, 16.0f, 16.0f}, {0.5f, 0.5f}, [shades](Canvas& canvas) {
                BarFill(canvas, shades);
            }};
    };
    return {
        {"panel", 160, 160, {50.0f, 54.0f, 50.0f, 50.0f}, {0.5f, 0.5f}, Panel},
        {"panel_dark", 96, 96, {32.0f, 32.0f, 32.0f, 32.0f}, {0.5f, 0.5f}, DarkPanel},
        {"panel_inner", 96, 96, {30.0f, 30.0f, 30.0f, 30.0f}, {0.5f, 0.5f}, InnerPanel},
        {"header", 192, 96, {44.0f, 40.0f, 44.0f, 40.0f}, {0.5f, 0.5f}, Header},
        buttonOf("button_green", kGreenShades),
        buttonOf("button_yellow", {palette::kGoldLight, palette::kGold, palette::kGoldDark}),
        buttonOf("button_orange", {palette::kGold, palette::kOrange, palette::kGoldDark}),
        buttonOf("button_blue", kBlueShades),
        buttonOf("button_red", kRedShades),
        buttonOf("button_purple", kPurpleShades),
        buttonOf("button_gray", kGrayShades),
        {"button_close",
         112,
         112,
         {},
         {0.5f, 0.5f},
         [](Canvas& c) {
             RoundButton(c, kRedShades);
         }},
        {"badge", 64, 48, {18.0f, 19.0f, 18.0f, 19.0f}, {0.5f, 0.5f}, Badge},
        {"red_dot", 40, 40, {}, {0.5f, 0.5f}, RedDot},
        {"bar_bg", 96, 40, {20.0f, 15.0f, 20.0f, 16.0f}, {0.5f, 0.5f}, BarBackground},
        barOf("bar_fill", kGreenShades),
        barOf("bar_fill_yellow", {palette::kGoldLight, palette::kGold, palette::kGoldDark}),
        barOf("bar_fill_red", kRedShades),
        barOf("bar_fill_blue", kBlueShades),
    };
}

} // namespace engine::art
