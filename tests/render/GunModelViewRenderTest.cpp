#include "GlWindowFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GunModelView.h"
#include "game/main/GameComponents.h"
#include "support/Paths.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace engine;
using game::GunModelView;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr Color kBackdrop = Color::FromRgba8(0x2B, 0x1D, 0x78);
constexpr Color kCover = Color::FromRgba8(0xF6, 0xF3, 0xFF);

// The board's gun spot in a real window: a screen-sized canvas on the board's violet, "GunPos" 500 x 300
// in the middle with its GunModelView, and a light panel drawn after it over GunPos's lower-right quarter,
// as a window opened over the board would be. MF_GUN_MODEL_VIEW_PNG=FILE keeps the picture.
class GunModelViewWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        game::RegisterGameComponents();
        Resources::SetRoot(testing_support::AssetsDir());
        ASSERT_NO_FATAL_FAILURE(OpenWindow("gun model view render test", kWidth, kHeight));
        GameObject& canvas = GameObject::Create<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        Place(GameObject::Create<RectTransform>("Backdrop", canvas.transform()), {0, 0}, {kWidth, kHeight})
            .AddComponent<Image>()
            .SetColor(kBackdrop);
        GameObject& gunPos = GameObject::Create<RectTransform>("GunPos", canvas.transform());
        Place(gunPos, {20, 330}, {500, 300});
        m_View = &gunPos.AddComponent<GunModelView>();
        Place(GameObject::Create<RectTransform>("Cover", canvas.transform()), {270, 330}, {250, 150})
            .AddComponent<Image>()
            .SetColor(kCover);
    }
    void TearDown() override
    {
        CloseWindow();
        RenderSettings::Reset();
        Resources::Reset();
        ExpectNoErrorLogged();
    }

    // Puts an object's rect at `low` (pixels from the bottom-left corner) with `size`.
    static GameObject& Place(GameObject& object, glm::vec2 low, glm::vec2 size)
    {
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(low);
        return object;
    }

    // Pixels of a box (from the bottom-left corner) whose colour is far from `colour`.
    static int Unlike(const PixelBuffer& pixels, glm::ivec2 low, glm::ivec2 high, Color colour)
    {
        int count = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const Color c = pixels.At(x, pixels.Height() - 1 - y);
                count +=
                    std::abs(c.R - colour.R) + std::abs(c.G - colour.G) + std::abs(c.B - colour.B) > 0.1f;
            }
        }
        return count;
    }

    static int Changed(const PixelBuffer& a, const PixelBuffer& b, glm::ivec2 low, glm::ivec2 high)
    {
        int count = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const Color p = a.At(x, a.Height() - 1 - y);
                const Color q = b.At(x, b.Height() - 1 - y);
                count += std::abs(p.R - q.R) + std::abs(p.G - q.G) + std::abs(p.B - q.B) > 0.1f;
            }
        }
        return count;
    }

    // The mean brightness (0..1, Rec. 709 weights) of the pixels of a box that differ from `colour`.
    static float MeanLumaUnlike(const PixelBuffer& pixels, glm::ivec2 low, glm::ivec2 high, Color colour)
    {
        float sum = 0.0f;
        int count = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                const Color c = pixels.At(x, pixels.Height() - 1 - y);
                if (std::abs(c.R - colour.R) + std::abs(c.G - colour.G) + std::abs(c.B - colour.B) > 0.1f) {
                    sum += 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B;
                    ++count;
                }
            }
        }
        return count ? sum / static_cast<float>(count) : 0.0f;
    }

    GunModelView* m_View = nullptr;
};

} // namespace

TEST_F(GunModelViewWindow, TheGunTurnsInsideItsRectUnderTheWindowsAboveIt)
{
    // Given its gun while a window's opening tween still has it at no size at all.
    m_View->transform().SetLocalScale(glm::vec3(0.0f));
    m_View->SetGun("Gun_10");
    Frame();
    m_View->transform().SetLocalScale(glm::vec3(1.0f));
    PixelBuffer first;
    for (int i = 0; i < 30; ++i) {
        first = Frame();
    }
    if (const char* keep = std::getenv("MF_GUN_MODEL_VIEW_PNG")) {
        WritePng(keep, first);
    }
    const glm::ivec2 low(20, 330);
    const glm::ivec2 high(520, 630);
    const int area = 500 * 300;
    const int shown = Unlike(first, {20, 480}, {520, 630}, kBackdrop);
    EXPECT_GT(shown, area / 20) << "the gun shows in the upper half of its rect";
    EXPECT_EQ(Unlike(first, {0, 0}, {kWidth, low.y - 2}, kBackdrop), 0) << "below the rect";
    EXPECT_EQ(Unlike(first, {0, high.y + 2}, {kWidth, kHeight}, kBackdrop), 0) << "above the rect";
    EXPECT_EQ(Unlike(first, {272, 332}, {518, 478}, kCover), 0) << "the panel over it hides it";

    // Once it has turned by some 15 degrees the picture has changed. The frames run on the wall clock,
    // so the turn is waited for by its angle: a fixed count of frames on a busy machine can swing it past
    // the side view to the same angle on the other side, or back to where it started.
    const float firstAngle = m_View->Angle();
    PixelBuffer later = Frame();
    for (int i = 0; i < 600 && std::abs(m_View->Angle() - firstAngle) < 15.0f; ++i) {
        later = Frame();
    }
    ASSERT_GE(std::abs(m_View->Angle() - firstAngle), 15.0f) << "the gun does not turn";
    EXPECT_GT(Changed(first, later, {20, 480}, {520, 630}), shown / 5);

    // With its object hidden nothing is drawn, and nothing is left on screen.
    m_View->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Unlike(Frame(), {20, 480}, {520, 630}, kBackdrop), 0);
}

// The first gun is a dark pistol on the board's dark violet: lit for the board, it reads as a grey gun with
// its highlights, not as a black shape.
TEST_F(GunModelViewWindow, TheDarkestGunIsLitBrightEnoughToReadOnTheBoard)
{
    m_View->SetGun("Gun_01");
    PixelBuffer picture;
    for (int i = 0; i < 10; ++i) {
        picture = Frame();
    }
    const float luma = MeanLumaUnlike(picture, {20, 480}, {520, 630}, kBackdrop);
    EXPECT_GT(luma, 0.35f) << "the gun is too dark to read on the board";
}
