#include "engine/core/Color.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {

void PrintTo(const Color& color, std::ostream* out)
{
    *out << color.ToHex();
}

} // namespace engine

using namespace engine;

TEST(Color, ParsesHexAndNames)
{
    struct Case
    {
        std::string Text;
        Color Expected;
    };
    const std::vector<Case> cases = {
        {"#FF8000", Color::FromRgba8(255, 128, 0)},
        {"#04e9f5", Color::FromRgba8(4, 233, 245)},
        {"#FFFFFF80", Color::FromRgba8(255, 255, 255, 128)},
        {"#00000000", Color::Clear()},
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"Yellow", Color::FromRgba8(255, 255, 0)},
        {"cyan", Color::Cyan()},
        {"MAGENTA", Color::Magenta()},
        {"gray", Color{0.5f, 0.5f, 0.5f, 1.0f}},
        {"grey", Color::Gray()},
        {"clear", Color{0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Color::TryParse(c.Text), c.Expected);
        EXPECT_EQ(Color::Parse(c.Text), c.Expected);
    }
}

TEST(Color, RejectsOtherTextWithClearError)
{
    for (const std::string text : {"", "#", "#FFF", "#12345", "#1234567", "#123456789", "#GG0000", "FF0000",
                                   "#FF0000 ", " red", "orange", "whitey", "#ff00zz80"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Color::TryParse(text), std::nullopt);
        try {
            Color::Parse(text);
            ADD_FAILURE() << "no error";
        } catch (const ColorParseError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("\"" + text + "\" is not a colour")) << message;
            EXPECT_NE(message.find("\"#RRGGBB\", \"#RRGGBBAA\" or one of white, black"), std::string::npos)
                << message;
        }
    }
}

TEST(Color, BytesAndHexRoundTripAndClamp)
{
    EXPECT_EQ(Color::Parse("#04E9F580").ToHex(), "#04E9F580");
    const auto bytes = Color{2.0f, -1.0f, 0.5f, 1.0f}.ToRgba8();
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{255, 0, 128, 255}));
    EXPECT_EQ(Color::White().WithAlpha(0.6f), (Color{1.0f, 1.0f, 1.0f, 0.6f}));
}
