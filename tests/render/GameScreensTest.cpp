#include "ProgramRun.h"
#include "engine/render/PngFile.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// A screenshot read back, for checks of what was drawn where.
class Picture
{
public:
    explicit Picture(const std::filesystem::path& path)
    {
        try {
            engine::PixelBuffer read = engine::ReadPng(path);
            m_Width = read.Width();
            m_Height = read.Height();
            m_Pixels = std::move(read.Bytes());
        } catch (const std::runtime_error&) {
            m_Pixels.clear();
        }
    }

    bool Loaded() const { return !m_Pixels.empty(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // The mean colour of the 5 x 5 pixels around (x, y), counted from the top-left corner.
    Rgb Around(int x, int y) const
    {
        Rgb sum;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const std::size_t at = static_cast<std::size_t>(((y + dy) * m_Width + (x + dx)) * 4);
                sum.r += m_Pixels[at];
                sum.g += m_Pixels[at + 1];
                sum.b += m_Pixels[at + 2];
            }
        }
        return {sum.r / 25, sum.g / 25, sum.b / 25};
    }

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

::testing::AssertionResult IsGreen(Rgb c)
{
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult IsOrange(Rgb c)
{
    return c.r > 200 && c.g > 90 && c.b < 80
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult IsBright(Rgb c)
{
    return c.r > 160 && c.g > 160 && c.b > 160
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The window run of the game to `seconds`, with taps, written to `shot`; returns the --state line.
std::string Shoot(const e2e::ProgramHome& home, const std::filesystem::path& shot, const std::string& script,
                  const char* seconds)
{
    std::vector<std::string> arguments = {"--screenshot", shot.string(), "--seconds", seconds, "--state"};
    if (!script.empty()) {
        arguments.insert(arguments.end(), {"--script", home.WriteFile("taps.json", script).string()});
    }
    const e2e::ProgramResult result = home.Run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

} // namespace

// A 540 x 960 window shows the 1080 x 1920 reference canvas at half size.
TEST(GameScreens, TheLoginScreenAndTheMainMenuAreDrawn)
{
    // Leak checks are off in the child programs for the reason ProgramWindowTest gives.
    const char* saved = std::getenv("ASAN_OPTIONS");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("ASAN_OPTIONS", (previous.value_or("") + ":detect_leaks=0").c_str(), 1);
    struct Restore
    {
        const std::optional<std::string>& value;
        ~Restore() { value ? setenv("ASAN_OPTIONS", value->c_str(), 1) : unsetenv("ASAN_OPTIONS"); }
    } restore{previous};
    e2e::ProgramHome home;

    const std::filesystem::path login = home.Path() / "login.png";
    EXPECT_NE(Shoot(home, login, "", "1").find("\"scene\":\"LoginScene\""), std::string::npos);
    const Picture loginShot(login);
    ASSERT_TRUE(loginShot.Loaded());
    ASSERT_EQ(loginShot.Width(), 540);
    // The START button beside its label (the button spans 110 to 430 across, 665 to 760 down) and the white
    // title.
    EXPECT_TRUE(IsGreen(loginShot.Around(405, 700)));
    EXPECT_TRUE(IsBright(loginShot.Around(80, 562)));

    const std::filesystem::path menu = home.Path() / "menu.png";
    EXPECT_NE(Shoot(home, menu, R"([{"at": 0.5, "tap": "loginBtn"}])", "2").find("\"scene\":\"MainMenu\""),
              std::string::npos);
    const Picture menuShot(menu);
    ASSERT_TRUE(menuShot.Loaded());
    // A fresh player's first lesson: the lit BUY button over the dimmed board with the gun it buys, and the
    // coin of the top bar.
    EXPECT_TRUE(IsGreen(menuShot.Around(380, 745)));
    const Rgb gunTile = menuShot.Around(200, 745);
    EXPECT_GT(gunTile.r + gunTile.g + gunTile.b, 450) << gunTile.r << ", " << gunTile.g << ", " << gunTile.b;
    EXPECT_TRUE(IsOrange(menuShot.Around(22, 44)));
}
