#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A text that is not a colour; the message quotes it and lists the accepted forms.
class ColorParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A colour with straight (not premultiplied) alpha, each component 0..1, as prefabs, texts and the renderer
// use it. Written in text as "#RRGGBB", "#RRGGBBAA" or one of the names white, black, red, green, blue,
// yellow, cyan, magenta, gray (grey) and clear, in any letter case.
struct Color
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // From 0..255 components.
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Nothing when `text` is not a colour (rich text shows such a tag as text).
    static std::optional<Color> TryParse(std::string_view text);
    // Throws ColorParseError when `text` is not a colour.
    static Color Parse(std::string_view text);

    // Components clamped to 0..1 and rounded to 0..255, in R, G, B, A order.
    std::array<std::uint8_t, 4> ToRgba8() const;
    // "#RRGGBBAA" in upper case.
    std::string ToHex() const;

    Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    bool operator==(const Color&) const = default;
};

} // namespace engine
