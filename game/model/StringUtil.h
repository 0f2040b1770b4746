#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Forgiving number parsing for texts from tables, stores and server replies (0 for anything that is not a
// number of the type), and the bare file name of a path.
class StringUtil
{
public:
    StringUtil() = delete;

    // Read as engine::ParseNumber reads them (white space around, an optional "+" or "-"); a text that is
    // not such a number, or one out of the type's range, gives 0.
    static std::int32_t ToInt(std::string_view text);
    static float ToFloat(std::string_view text);
    static std::int64_t ToLong(std::string_view text);

    // The part between the last "/" and the last "." after it: "a/b/c.txt" gives "c". Without such a "."
    // the whole last part is the name.
    static std::string GetFileName(std::string_view path);
};

} // namespace game
