#include "engine/art/Style.h"

namespace engine::art {

void Base(Canvas& canvas, const Shape& figure, float outline, Color color)
{
    const Shape outer = Grow(figure, outline);
    canvas.Shadow(outer, {0.0f, 4.0f}, 6.0f, 0.45f);
    canvas.Fill(outer, Paint::Solid(color));
}

void Face(Canvas& canvas, const Shape& part, const Shades& shades)
{
    canvas.Fill(part, Paint::Vertical(part.Area().Min.y, shades.Light, part.Area().Max.y, shades.Base));
}

void Gloss(Canvas& canvas, const Shape& part, float opacity)
{
    const glm::vec2 size = part.Area().Max - part.Area().Min;
    const glm::vec2 centre{(part.Area().Min.x + part.Area().Max.x) * 0.5f, part.Area().Min.y + size.y * 0.2f};
    const Shape shine = Ellipse(centre, {size.x * 0.44f, size.y * 0.26f});
    canvas.Fill(shine,
                Paint::Vertical(shine.Area().Min.y, WhiteAt(opacity), shine.Area().Max.y, WhiteAt(0.0f)),
                Grow(part, -3.0f), 1.5f);
}

void Icon(Canvas& canvas, const Shape& figure, const Shades& shades)
{
    Base(canvas, figure);
    Face(canvas, figure, shades);
    Gloss(canvas, figure);
}

} // namespace engine::art
