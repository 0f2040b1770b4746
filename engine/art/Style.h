#pragma once

#include "engine/art/Canvas.h"
#include "engine/art/Palette.h"

namespace engine::art {

// The three shades a drawn part is coloured with: the top of its gradient, the bottom, and its dark outline.
struct Shades
{
    Color Light;
    Color Base;
    Color Dark;
};

inline constexpr Shades kGoldShades{palette::kGoldLight, palette::kOrange, palette::kGoldDark};
inline constexpr Shades kWhiteShades{palette::kText, palette::kGrayLight, palette::kOutline};
inline constexpr Shades kSteelShades{palette::kSteelLight, palette::kSteel, palette::kSteelDark};
inline constexpr Shades kRedShades{palette::kRedLight, palette::kRed, palette::kRedDark};
inline constexpr Shades kGreenShades{palette::kGreenLight, palette::kGreen, palette::kGreenDark};
inline constexpr Shades kBlueShades{palette::kBlueLight, palette::kBlue, palette::kBlueDark};
inline constexpr Shades kPurpleShades{palette::kPurpleLight, palette::kPurple, palette::kPurpleDark};
inline constexpr Shades kDiamondShades{palette::kDiamondLight, palette::kDiamond, palette::kDiamondDark};
inline constexpr Shades kGrayShades{palette::kGrayLight, palette::kGray, palette::kGrayDark};

// Outline width of the icons at their 128-pixel size.
inline constexpr float kOutlineWidth = 5.0f;

// The look the icons share, in drawing order: a soft shadow under the whole figure and its dark outline
// (Base), then each part's gradient face (Face), then a gloss on the upper part (Gloss).
void Base(Canvas& canvas, const Shape& figure, float outline = kOutlineWidth,
          Color color = palette::kOutline);
void Face(Canvas& canvas, const Shape& part, const Shades& shades);
void Gloss(Canvas& canvas, const Shape& part, float opacity = 0.35f);
// Base, Face and Gloss of a figure of one part.
void Icon(Canvas& canvas, const Shape& figure, const Shades& shades);

// White at the given opacity.
constexpr Color WhiteAt(float alpha)
{
    return Color{1.0f, 1.0f, 1.0f, alpha};
}

} // namespace engine::art
