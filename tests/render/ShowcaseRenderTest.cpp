#include "GlWindowFixture.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The shipped showcase scene in a real window of the game's size. MF_SHOWCASE_PNG=FILE keeps the picture.
class ShowcaseWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        Resources::SetRoot(testing_support::AssetsDir());
        SceneLoader::Install(m_Runtime.Runtime());
        ASSERT_NO_FATAL_FAILURE(OpenWindow("showcase render test", kWidth, kHeight));
        SceneManager::LoadScene("Showcase");
        for (int i = 0; i < 20; ++i) {
            m_Platform->StepFrame();
        }
        m_Pixels = Graphics::Renderer().ReadPixels();
        if (const char* keep = std::getenv("MF_SHOWCASE_PNG")) {
            WritePng(keep, m_Pixels);
        }
        ASSERT_EQ(m_Pixels.Width(), kWidth);
        ASSERT_EQ(m_Pixels.Height(), kHeight);
    }

    void TearDown() override
    {
        CloseWindow();
        RenderSettings::Reset();
        Resources::Reset();
        ExpectNoErrorLogged();
    }

    // The colour at (x, y) from the bottom-left corner.
    Color At(glm::vec2 point) const
    {
        return m_Pixels.At(static_cast<int>(point.x), kHeight - 1 - static_cast<int>(point.y));
    }

    // The pixels of an object's rect whose colour passes `test`.
    int Count(const std::string& path, const std::function<bool(const Color&)>& test) const
    {
        const PixelRect rect = Rect(path);
        int count = 0;
        for (int y = static_cast<int>(rect.Min.y); y < static_cast<int>(rect.Max.y); ++y) {
            for (int x = static_cast<int>(rect.Min.x); x < static_cast<int>(rect.Max.x); ++x) {
                count += test(At({x, y})) ? 1 : 0;
            }
        }
        return count;
    }

    static PixelRect Rect(const std::string& path)
    {
        Ref<GameObject> object = GameObject::Find(path);
        if (!object) {
            throw std::runtime_error("no object " + path);
        }
        const auto corners = dynamic_cast<RectTransform&>(object->transform()).GetWorldCorners();
        return {glm::vec2(corners[0]), glm::vec2(corners[2])};
    }
    // A point of an object's rect, by fractions of its size from the bottom-left corner.
    static glm::vec2 Point(const std::string& path, glm::vec2 fraction)
    {
        const PixelRect rect = Rect(path);
        return rect.Min + (rect.Max - rect.Min) * fraction;
    }

    PixelBuffer m_Pixels;
};

float Distance(const Color& a, const Color& b)
{
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

void ExpectColour(const Color& actual, const Color& expected, const char* where, float tolerance = 0.03f)
{
    EXPECT_LT(Distance(actual, expected), tolerance)
        << where << ": " << actual.ToHex() << ", expected " << expected.ToHex();
}

// The atlas pixel at the middle of a sprite: what a plain stretch of it shows.
Color SpriteMiddle(const std::string& name)
{
    const SpriteRect rect = SpriteAtlas::Get(name)->Rect();
    const PixelBuffer& atlas = SpriteAtlas::Pixels();
    const int x = static_cast<int>(rect.X + rect.Width / 2);
    const int y = static_cast<int>(rect.Y + rect.Height / 2);
    return atlas.At(x, atlas.Height() - 1 - y);
}

const std::string kImages = "Canvas/Board/Images/Row/";

} // namespace

TEST_F(ShowcaseWindow, PanelsImagesAndTheListShowTheirColoursWhereTheyAre)
{
    ExpectColour(At(Point("Canvas/Board", {0.005f, 0.5f})), Color::Parse("#160E46"), "board margin");
    ExpectColour(At(Point("Canvas/Board/Edge", {0.5f, 0.5f})), Color::Parse("#7B5CFF"),
                 "edge above the board");
    // The pressed button is the normal one darkened by the pressed tint; the disabled one darker still.
    const std::string row = "Canvas/Board/Buttons/Row/";
    const Color normal = At(Point(row + "Normal", {0.5f, 0.2f}));
    const Color pressed = At(Point(row + "Pressed", {0.5f, 0.2f}));
    const Color disabled = At(Point(row + "Disabled", {0.5f, 0.2f}));
    const float tint = 200.0f / 255.0f;
    ExpectColour(pressed, {normal.R * tint, normal.G * tint, normal.B * tint, 1}, "pressed face", 0.04f);
    EXPECT_LT(disabled.G, pressed.G * 0.8f) << disabled.ToHex();
    ExpectColour(At(Point(kImages + "Sliced/Picture", {0.5f, 0.5f})), SpriteMiddle("panel"), "sliced panel");

    // The radial fill sweeps 70% clockwise from the top: the right is filled, the upper left shows the disc
    // behind.
    const std::string radial = kImages + "FilledRadial/Picture";
    ExpectColour(At(Point(radial, {0.8f, 0.5f})), Color::Parse("#3ADDFF"), "filled part");
    ExpectColour(At(Point(radial, {0.3f, 0.7f})), Color::Parse("#2B1D78"), "unfilled part");

    // The list's sixth row is cut at the viewport's bottom edge; nothing of it shows below.
    const std::string viewport = "Canvas/Board/List/Scroll/Viewport";
    const PixelRect rowRect = Rect(viewport + "/Content/Row 6");
    const PixelRect viewRect = Rect(viewport);
    ASSERT_LT(rowRect.Min.y, viewRect.Min.y);
    const float x = (rowRect.Min.x + rowRect.Max.x) / 2.0f;
    ExpectColour(At({x, rowRect.Max.y - 3.0f}), Color::Parse("#2B1D78"), "row inside the viewport");
    ExpectColour(At({x, viewRect.Min.y - 3.0f}), SpriteMiddle("panel_dark"), "card below the viewport");

    // The sky over the models: blue above, lighter towards the horizon.
    const Color top = At({kWidth - 4, kHeight - 4});
    EXPECT_GT(top.B, top.R) << top.ToHex();
    EXPECT_GT(top.B, top.G) << top.ToHex();
}

TEST_F(ShowcaseWindow, TextsLeaveTheirGlyphsOnScreen)
{
    const auto near = [](Color ink, float tolerance) {
        return [ink, tolerance](const Color& c) {
            return Distance(c, ink) < tolerance;
        };
    };
    // The title: white letters in a dark outline.
    EXPECT_GT(Count("Canvas/Title", near(Color::White(), 0.1f)), 2000);
    EXPECT_GT(Count("Canvas/Title", near(Color::Parse("#1A1048"), 0.1f)), 1000);
    EXPECT_GT(Count("Canvas/Board/Texts/Sizes/Size60", near(Color::Parse("#3ADDFF"), 0.1f)), 300);
    EXPECT_GT(Count("Canvas/Board/Texts/Rich", near(Color::Parse("#FFC41F"), 0.15f)), 20);
    // Small text too: every icon's name leaves some light pixels under it.
    const std::string grid = "Canvas/Board/Icons/Grid/";
    for (int i = 1; i <= 21; ++i) {
        const std::string label = grid + "IconCell " + std::to_string(i) + "/Label";
        EXPECT_GT(Count(label, [](const Color& c) { return c.R > 0.5f && c.B > 0.5f; }), 5) << label;
    }
}
