// The table loader over any text: it parses or throws TableError, and every accessor of what it read
// either converts or throws TableError.
#include "FuzzSupport.h"
#include "game/config/BaseData.h"
#include "game/config/TableError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    game::BaseData table;
    try {
        table.InitDataFromText("Fuzz.txt", fuzz::Text(data, size));
    } catch (const game::TableError&) {
        return 0;
    }
    for (const auto& [row, cells] : table.DictData()) {
        for (const auto& [column, value] : cells) {
            for (int accessor = 0; accessor < 3; ++accessor) {
                try {
                    if (accessor == 0) {
                        (void)table.GetInt(row, column);
                    } else if (accessor == 1) {
                        (void)table.GetFloat(row, column);
                    } else {
                        (void)table.GetText(row, column);
                    }
                } catch (const game::TableError&) {
                }
            }
        }
    }
    return 0;
}
