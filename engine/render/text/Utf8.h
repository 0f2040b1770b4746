#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point that starts at `at` and moves `at` past it. A byte that does not start a well-formed
// sequence (a stray continuation byte, a truncated or overlong sequence, a surrogate) reads as U+FFFD and
// moves one byte on, so broken text still shows and never stops the reader.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

} // namespace engine
