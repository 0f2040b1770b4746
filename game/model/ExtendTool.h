#pragma once

#include "game/core/Decimal.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Raised by ExtendTool::FormatUnitToFolat when the number part of a short coin text is not a number.
class UnitTextFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The coin formatter of every coin label: an amount shortened by the unit ladder k, m, b, t, aa, ab, ac, ad,
// ae (12.5k, 3.0aa), and its inverse, which splits a short text back into its number and its unit.
class ExtendTool
{
public:
    ExtendTool() = delete;

    // The amount divided by the largest unit it reaches, with `fixNum` digits after the point (rounded half
    // away from zero) and the unit appended; below 1000 (and for every negative amount) the whole number
    // without a unit. The quotient never moves up a unit after rounding: 999999 gives "1000.0k".
    // Throws std::invalid_argument for a negative `fixNum`.
    static std::string GetFormatCoin(const Decimal& coin, int fixNum = 1);
    // The same with capital units and always one digit after the point: 1234 gives "1.2K".
    static std::string GetFormatCoinDaXie(const Decimal& coin);

    // The number part of a short text ("12.5k" gives 12.5). Throws UnitTextFormatError naming the text when
    // what is left after the unit is not a number.
    static float FormatUnitToFolat(std::string_view text);
    // The amount divided by the largest unit it reaches, unrounded: the number GetFormatCoin shows.
    static float FormatUnitToFolat(const Decimal& coin);
    // The unit suffix of a short text ("ab" of "2.5ab"), or "" when it ends in none.
    static std::string GetUnit(std::string_view text);
};

} // namespace game
