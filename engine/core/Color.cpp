#include "engine/core/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

struct NamedColor
{
    std::string_view Name;
    Color Value;
};

constexpr NamedColor NamedColors[] = {
    {"white", Color::White()}, {"black", Color::Black()},     {"red", Color::Red()},
    {"green", Color::Green()}, {"blue", Color::Blue()},       {"yellow", Color::Yellow()},
    {"cyan", Color::Cyan()},   {"magenta", Color::Magenta()}, {"gray", Color::Gray()},
    {"grey", Color::Gray()},   {"clear", Color::Clear()},
};

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

std::optional<Color> ParseHex(std::string_view digits)
{
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const auto high = HexDigit(digits[i]);
        const auto low = HexDigit(digits[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<Color> Color::TryParse(std::string_view text)
{
    if (text.starts_with('#')) {
        return ParseHex(text.substr(1));
    }
    for (const auto& named : NamedColors) {
        if (EqualsIgnoringCase(text, named.Name)) {
            return named.Value;
        }
    }
    return std::nullopt;
}

Color Color::Parse(std::string_view text)
{
    if (auto color = TryParse(text)) {
        return *color;
    }
    std::string names;
    for (const auto& named : NamedColors) {
        names += names.empty() ? "" : ", ";
        names += named.Name;
    }
    throw ColorParseError("\"" + std::string(text) +
                          "\" is not a colour: expected \"#RRGGBB\", \"#RRGGBBAA\" or " + "one of " + names);
}

std::array<std::uint8_t, 4> Color::ToRgba8() const
{
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(R), byte(G), byte(B), byte(A)};
}

std::string Color::ToHex() const
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (const std::uint8_t b : ToRgba8()) {
        hex += Digits[b >> 4];
        hex += Digits[b & 15];
    }
    return hex;
}

} // namespace engine
