// Decimal parsing and the coin formatter: a parsed amount prints back to a text that parses to the same
// amount, and formatting or reading a coin text never fails in any other way than its own errors.
#include "FuzzSupport.h"
#include "game/core/Decimal.h"
#include "game/model/ExtendTool.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    const auto [first, second] = fuzz::SplitAt(fuzz::Text(data, size), '\n');
    try {
        (void)game::ExtendTool::FormatUnitToFolat(first);
    } catch (const game::UnitTextFormatError&) {
    }
    (void)game::ExtendTool::GetUnit(first);
    const auto a = game::Decimal::TryParse(first);
    if (!a) {
        return 0;
    }
    const auto again = game::Decimal::TryParse(a->ToString());
    if (!again || *again != *a) {
        std::abort();
    }
    try {
        (void)game::ExtendTool::GetFormatCoin(*a);
        (void)game::ExtendTool::GetFormatCoin(*a, 3);
        (void)game::ExtendTool::GetFormatCoinDaXie(*a);
        (void)game::ExtendTool::FormatUnitToFolat(*a);
    } catch (const game::UnitTextFormatError&) {
    }
    const auto b = game::Decimal::TryParse(second);
    if (!b) {
        return 0;
    }
    try {
        (void)(*a + *b);
        (void)(*a - *b);
        (void)(*a * *b);
        (void)(*a / *b);
        (void)game::Decimal::Round(*a, 2);
        (void)game::Decimal::Compare(*a, *b);
    } catch (const game::DecimalOverflowError&) {
    } catch (const game::DecimalDivideByZeroError&) {
    }
    return 0;
}
