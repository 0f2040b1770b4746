#pragma once

#include "engine/core/Color.h"

namespace engine::palette {

// The colours every drawn sprite and window layout takes from, so the whole game reads as one set: a deep
// blue-violet ground, warm yellow and orange for coins and main buttons, cyan for diamonds, green to confirm,
// red to alert, and white text with a dark outline. Each hue has a light and a dark shade for gradients and
// outlines.

// Backgrounds, from the deepest to the lightest.
inline constexpr Color kBackgroundDeep = Color::FromRgba8(0x16, 0x0E, 0x46);
inline constexpr Color kBackground = Color::FromRgba8(0x2B, 0x1D, 0x78);
inline constexpr Color kBackgroundLight = Color::FromRgba8(0x45, 0x32, 0xB0);
// Window panels: a bright lavender face with a violet frame.
inline constexpr Color kPanel = Color::FromRgba8(0xF6, 0xF3, 0xFF);
inline constexpr Color kPanelShade = Color::FromRgba8(0xD8, 0xD0, 0xFA);
inline constexpr Color kPanelFrame = Color::FromRgba8(0x7B, 0x5C, 0xFF);
inline constexpr Color kPanelFrameDark = Color::FromRgba8(0x4A, 0x32, 0xC8);
// Text and outlines.
inline constexpr Color kText = Color::FromRgba8(0xFF, 0xFF, 0xFF);
inline constexpr Color kTextDark = Color::FromRgba8(0x2B, 0x1D, 0x78);
inline constexpr Color kOutline = Color::FromRgba8(0x1A, 0x10, 0x48);
// Coins and main buttons.
inline constexpr Color kGoldLight = Color::FromRgba8(0xFF, 0xEB, 0x7A);
inline constexpr Color kGold = Color::FromRgba8(0xFF, 0xC4, 0x1F);
inline constexpr Color kOrange = Color::FromRgba8(0xFF, 0x8E, 0x1A);
inline constexpr Color kGoldDark = Color::FromRgba8(0xB8, 0x5A, 0x00);
// Diamonds.
inline constexpr Color kDiamondLight = Color::FromRgba8(0xB5, 0xFA, 0xFF);
inline constexpr Color kDiamond = Color::FromRgba8(0x3A, 0xDD, 0xFF);
inline constexpr Color kDiamondDark = Color::FromRgba8(0x0B, 0x78, 0xC8);
// Confirm.
inline constexpr Color kGreenLight = Color::FromRgba8(0x9B, 0xF2, 0x5E);
inline constexpr Color kGreen = Color::FromRgba8(0x4C, 0xCF, 0x3A);
inline constexpr Color kGreenDark = Color::FromRgba8(0x1E, 0x8A, 0x2E);
// Alerts.
inline constexpr Color kRedLight = Color::FromRgba8(0xFF, 0x8A, 0x8A);
inline constexpr Color kRed = Color::FromRgba8(0xF2, 0x3B, 0x4E);
inline constexpr Color kRedDark = Color::FromRgba8(0xA3, 0x12, 0x2C);
// Secondary buttons and accents.
inline constexpr Color kBlueLight = Color::FromRgba8(0x7C, 0xC8, 0xFF);
inline constexpr Color kBlue = Color::FromRgba8(0x2F, 0x8C, 0xFF);
inline constexpr Color kBlueDark = Color::FromRgba8(0x14, 0x4D, 0xC2);
inline constexpr Color kPurpleLight = Color::FromRgba8(0xD6, 0x9C, 0xFF);
inline constexpr Color kPurple = Color::FromRgba8(0xA1, 0x52, 0xF5);
inline constexpr Color kPurpleDark = Color::FromRgba8(0x5E, 0x22, 0xB0);
inline constexpr Color kPinkLight = Color::FromRgba8(0xFF, 0x9C, 0xC4);
inline constexpr Color kPink = Color::FromRgba8(0xFF, 0x4F, 0x91);
inline constexpr Color kPinkDark = Color::FromRgba8(0xB0, 0x1E, 0x5A);
// Disabled buttons, metal and locked things.
inline constexpr Color kGrayLight = Color::FromRgba8(0xD9, 0xD6, 0xE8);
inline constexpr Color kGray = Color::FromRgba8(0x9C, 0x97, 0xB8);
inline constexpr Color kGrayDark = Color::FromRgba8(0x5C, 0x57, 0x7A);
inline constexpr Color kSteelLight = Color::FromRgba8(0x9F, 0xB4, 0xD6);
inline constexpr Color kSteel = Color::FromRgba8(0x5E, 0x74, 0x9E);
inline constexpr Color kSteelDark = Color::FromRgba8(0x2E, 0x3B, 0x5C);

} // namespace engine::palette
