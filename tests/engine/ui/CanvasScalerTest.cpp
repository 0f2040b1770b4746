/*
 * Checks how a canvas gets its scale factor and its size in units from the screen size, with and
 * without a CanvasScaler. A table of screens and match modes covers scaling with the screen, a
 * second test resizes the screen under an existing canvas and runs a frame, and the last compares
 * fixed factors. In all of them the canvas size is the screen size divided by the factor.
 */
#include "UiTestSupport.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// One row of the table: screen and scaler settings first, then the expected factor and the canvas
// size in units.
struct ScalerCase
{
    const char* name;
    int width;
    int height;
    ScreenMatchMode mode;
    float match;
    float scale;
    glm::vec2 canvasSize;
};

class CanvasScaling : public UiTest
{
};

TEST_F(CanvasScaling, ScaleWithScreenSizeMatchesWidthOnTallScreensAndHeightOtherwise)
{
    // On the tablet the ratios are 1536 / 1080 = 1.42 and 2048 / 1920 = 1.07; the height's wins,
    // so the canvas is 1536 / 1.07 = 1440 units wide. Shrink on 540 x 1200 compares 0.5 with 0.625
    // and takes the larger, leaving 540 / 0.625 = 864 units.
    const ScalerCase cases[] = {
        // The default: the width on screens narrower than 0.5625, else the height.
        {"tall phone, expand", 1080, 2340, ScreenMatchMode::Expand, 0.0f, 1.0f, {1080, 2340}},
        {"reference, expand", 1080, 1920, ScreenMatchMode::Expand, 0.0f, 1.0f, {1080, 1920}},
        {"half size, expand", 540, 960, ScreenMatchMode::Expand, 0.0f, 0.5f, {1080, 1920}},
        {"wide tablet, expand", 1536, 2048, ScreenMatchMode::Expand, 0.0f, 2048.0f / 1920.0f, {1440, 1920}},
        {"tall phone, match width",
         1080,
         2340,
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         1.0f,
         {1080, 2340}},
        {"tall phone, match height",
         1080,
         2340,
         ScreenMatchMode::MatchWidthOrHeight,
         1.0f,
         2340.0f / 1920.0f,
         {1080.0f * 1920.0f / 2340.0f, 1920}},
        // Halfway between the two in log space: the geometric mean of the ratios.
        {"stretched, halfway",
         2160,
         1920,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         std::sqrt(2.0f),
         {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
        {"half size, shrink", 540, 1200, ScreenMatchMode::Shrink, 0.0f, 1200.0f / 1920.0f, {864, 1920}},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs in this loop, so the values read below must be up to date straight after
        // the setters.
        Screen::SetSize(c.width, c.height);
        Canvas& canvas = MakeCanvas();
        CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        auto& rect = dynamic_cast<RectTransform&>(canvas.transform());
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(rect.rect().Width, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(rect.rect().Height, c.canvasSize.y, 1e-2);
        // The canvas covers the screen: its corners are the screen's corners.
        EXPECT_NEAR(rect.GetWorldCorners()[2].x, static_cast<float>(c.width), 1e-2);
        EXPECT_NEAR(rect.GetWorldCorners()[2].y, static_cast<float>(c.height), 1e-2);
        EXPECT_NEAR(rect.GetWorldCorners()[0].x, 0.0f, 1e-2);
        // Removed at once, so the next row does not start with this canvas still alive.
        Object::DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(CanvasScaling, CanvasFollowsTheScreenInTheLayoutPhase)
{
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().AddComponent<CanvasScaler>();
    // The width of 0 is added to the anchors' span. Once they stretch from edge to edge below, the
    // bar is exactly as wide as the canvas.
    RectTransform& bar = MakeRect("TopBar", canvas.transform(), {0, 0}, {0, 200});
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1.0f});

    Screen::SetSize(1080, 2340);
    // The canvas exists before the screen changes here, so it takes a frame for the new size to
    // reach the layout.
    m_Runtime.Frame();
    EXPECT_EQ(bar.rect().Width, 1080);
    // Corner 1 is the top left one; the pivot at the top keeps the bar flush with the screen's
    // edge.
    EXPECT_EQ(bar.GetWorldCorners()[1], glm::vec3(0, 2340, 0));

    Screen::SetSize(540, 960);
    m_Runtime.Frame();
    // Half the pixels for the same 200 units.
    EXPECT_EQ(bar.GetWorldCorners()[0], glm::vec3(0, 860, 0));
}

TEST_F(CanvasScaling, ConstantPixelSizeUsesItsFactorAndACanvasWithoutScalerItsOwn)
{
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(2.0f);
    EXPECT_EQ(dynamic_cast<RectTransform&>(canvas.transform()).rect().Size(), glm::vec2(540, 960));

    CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaleMode::ConstantPixelSize);
    // The scaler's factor replaces the 2 set on the canvas, it does not multiply it: 1080 / 4 =
    // 270, not 135.
    scaler.SetScaleFactor(4.0f);
    EXPECT_EQ(dynamic_cast<RectTransform&>(canvas.transform()).rect().Size(), glm::vec2(270, 480));
}

} // namespace
