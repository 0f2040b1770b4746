#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

// White space, wherever the engine and the game read text (tables, stored values, settings, server replies,
// the command line): the six ASCII characters space, tab, line feed, vertical tab, form feed and carriage
// return. Every other byte is text, a UTF-8 no-break space too, and the answer never depends on the locale.
constexpr bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// `text` without the white space at either end.
std::string_view Trim(std::string_view text);

// A number type ParseNumber reads.
template <class T>
concept ParsedNumber = (std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>;

// `text` as a number of type T, or nothing. The number is decimal, as the tables and stores write it: an
// optional sign ("-5" and "+5" both read), digits, and for floating-point types an optional fraction and
// exponent ("2.5", "1e3"). White space around it is allowed (" 5 " reads as 5), anything else is not:
// white space inside ("+ 5", "5 0"), two signs ("+-5"), a fraction for an integer type ("1.5"), hex ("0x10"),
// "inf" and "nan", a value out of T's range, or no digits at all ("", " ", "+").
template <ParsedNumber T> std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) {
            return std::nullopt;
        }
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::floating_point<T>) {
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace engine
