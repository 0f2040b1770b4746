#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The loaders log every refusal: on stderr that would cost more than the parsing. Listeners and the log
// file still get every line (none is open while fuzzing).
inline void QuietLog()
{
    static const bool s_Quiet = [] {
        engine::Log::SetStderrLevel(
            static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)s_Quiet;
}

// Splits the input at the first byte `separator` into two parts (the second empty when there is none).
inline std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

} // namespace fuzz
