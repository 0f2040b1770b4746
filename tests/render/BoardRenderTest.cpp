#include "ProgramRun.h"
#include "engine/render/PngFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// The mean colour of the 7 x 7 pixels around (x, y) of a screenshot, from the top-left corner.
Rgb Around(const engine::PixelBuffer& picture, int x, int y)
{
    Rgb sum;
    const std::vector<std::uint8_t>& bytes = picture.Bytes();
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const auto at = static_cast<std::size_t>(((y + dy) * picture.Width() + (x + dx)) * 4);
            sum.r += bytes[at];
            sum.g += bytes[at + 1];
            sum.b += bytes[at + 2];
        }
    }
    return {sum.r / 49, sum.g / 49, sum.b / 49};
}

int Distance(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The centre of board slot `i` in a 540 x 960 window (three columns, four rows).
std::pair<int, int> SlotCentre(int i)
{
    return {270 + (i % 3 - 1) * 157, 395 + (i / 3) * 93};
}

} // namespace

// A player who finished the first lesson (closing the new-gun window) and bought three more guns starts
// again: the board opens without a lesson, and every slot with a gun shows its picture, unlike the empty
// slots.
TEST(BoardRender, TheSlotsShowTheirGunsAndTheEmptySlotsStayPlain)
{
    const char* saved = std::getenv("ASAN_OPTIONS");
    const std::string previous = saved ? saved : "";
    setenv("ASAN_OPTIONS", (previous + ":detect_leaks=0").c_str(), 1);
    e2e::ProgramHome home;
    const auto lesson = home.WriteFile("lesson.json", R"([{"at": 0.5, "tap": "loginBtn"},
        {"at": 2.0, "tap": "btnBuyWeapon"}, {"at": 3.0, "drag": ["IdleWeapon0", "IdleWeapon1"]},
        {"at": 8.0, "tap": "NewWeaponWindow/View/btnBack"}, {"at": 8.5, "tap": "btnBuyWeapon"},
        {"at": 8.8, "tap": "btnBuyWeapon"}, {"at": 9.1, "tap": "btnBuyWeapon"}])");
    const e2e::ProgramResult first =
        home.Run({"--headless", "--seconds", "10", "--state", "--script", lesson.string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json state = nlohmann::json::parse(first.out);
    ASSERT_EQ(state["board"], nlohmann::json::parse("[1,2,1,1,0,0,0,0,0,0,0,0]")) << first.out;

    const auto login = home.WriteFile("login.json", R"([{"at": 0.3, "tap": "loginBtn"}])");
    const auto shot = home.Path() / "board.png";
    const e2e::ProgramResult second =
        home.Run({"--screenshot", shot.string(), "--seconds", "3", "--script", login.string()});
    saved ? setenv("ASAN_OPTIONS", previous.c_str(), 1) : unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const engine::PixelBuffer picture = engine::ReadPng(shot);
    ASSERT_EQ(picture.Width(), 540);

    const auto [ex, ey] = SlotCentre(11);
    const Rgb empty = Around(picture, ex, ey);
    EXPECT_GT(empty.r + empty.g + empty.b, 3 * 150) << "an empty slot is a light well";
    for (int slot = 0; slot < 4; ++slot) {
        const auto [x, y] = SlotCentre(slot);
        const Rgb gun = Around(picture, x, y);
        EXPECT_GT(Distance(gun, empty), 120)
            << "slot " << slot << " (" << gun.r << ", " << gun.g << ", " << gun.b << ") looks empty";
    }
    for (int slot = 4; slot < 12; ++slot) {
        const auto [x, y] = SlotCentre(slot);
        EXPECT_LT(Distance(Around(picture, x, y), empty), 40) << "slot " << slot << " should be empty";
    }
}
