#include "engine/ui/ScrollRect.h"

#include "UiTestSupport.h"
#include "engine/ui/SmoothDamp.h"

#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// A vertical list: a 400 x 500 view in the middle of the screen (y 710..1210) and a 1000 high content
// hanging from its top.
class Scrolling : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        MakeEventSystem();
        Image& view = MakeImage("List", canvas.transform(), {0, 0}, {400, 500});
        m_Content = &MakeRect("Content", view.transform());
        m_Content->SetAnchorMin({0, 1});
        m_Content->SetAnchorMax({1, 1});
        m_Content->SetPivot({0.5f, 1.0f});
        m_Content->SetSizeDelta({0, 1000});
        m_Content->SetAnchoredPosition({0, 0});
        m_Scroll = &view.gameObject().AddComponent<ScrollRect>();
        m_Scroll->SetContent(m_Content);
        m_Scroll->SetHorizontal(false);
        m_Scroll->OnValueChanged().Add([this](glm::vec2 position) { m_Values.push_back(position); });
        m_Runtime.Frame();
        m_Values.clear();
    }

    float ContentY() const { return m_Content->AnchoredPosition().y; }
    // Presses at the view's middle and moves by `distances` (one frame each), past the threshold first.
    void DragBy(const std::vector<float>& distances, bool release = true)
    {
        float y = 960;
        Down({540, y});
        MoveTo({540, y + 20});
        y += 20;
        for (float distance : distances) {
            y += distance;
            MoveTo({540, y});
        }
        if (release) {
            Up({540, y});
        }
    }

    RectTransform* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
    std::vector<glm::vec2> m_Values;
};

TEST_F(Scrolling, DraggingMovesTheContentWithTheFingerOnItsAxisOnly)
{
    m_Scroll->SetInertia(false);
    Down({540, 960});
    MoveTo({560, 980});
    // The drag starts where the threshold was passed.
    EXPECT_EQ(ContentY(), 0);
    MoveTo({600, 1100});
    EXPECT_EQ(m_Content->AnchoredPosition(), glm::vec2(0, 120));
    Up({600, 1100});
    m_Runtime.RunFrames(30);
    EXPECT_EQ(ContentY(), 120);
    ASSERT_FALSE(m_Values.empty());
    EXPECT_NEAR(m_Values.back().y, 1.0f - 120.0f / 500.0f, 1e-5);
}

TEST_F(Scrolling, PullingPastTheEndStretchesLikeRubberAndSpringsBack)
{
    DragBy({-100}, false);
    // 100 units past the top of a 500 high view moves the content about 49.5.
    EXPECT_NEAR(ContentY(), -49.55f, 0.01f);
    Up({540, 880});
    m_Runtime.RunFor(1.0);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    EXPECT_EQ(m_Scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(Scrolling, ClampedContentStopsAtTheEdge)
{
    m_Scroll->SetMovementType(MovementType::Clamped);
    DragBy({-100});
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    DragBy({300, 300});
    EXPECT_NEAR(ContentY(), 500, 1e-3);
}

TEST_F(Scrolling, ReleasedContentCoastsAndSlowsToAStop)
{
    DragBy({30, 30, 30, 30});
    const float released = ContentY();
    const float speed = m_Scroll->Velocity().y;
    EXPECT_GT(speed, 500.0f);
    m_Runtime.Frame();
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(m_Scroll->Velocity().y, speed);
    m_Runtime.RunFor(5.0);
    EXPECT_EQ(m_Scroll->Velocity(), glm::vec2(0.0f));
    const float stopped = ContentY();
    m_Runtime.RunFrames(10);
    EXPECT_EQ(ContentY(), stopped);
    EXPECT_LE(stopped, 500.0f + 0.01f);
}

TEST_F(Scrolling, NormalizedPositionReadsAndPlacesTheContent)
{
    EXPECT_EQ(m_Scroll->VerticalNormalizedPosition(), 1.0f);
    m_Scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), 500, 1e-3);
    m_Scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 250, 1e-3);
    // A change of 0.01 units or less is not made.
    m_Scroll->SetVerticalNormalizedPosition(0.5f + 0.005f / 500.0f);
    EXPECT_NEAR(ContentY(), 250, 1e-3);
    m_Runtime.Frame();
    ASSERT_EQ(m_Values.size(), 1u);
    EXPECT_NEAR(m_Values[0].y, 0.5f, 1e-5);
    // A frame without a change tells nobody.
    m_Runtime.RunFrames(3);
    EXPECT_EQ(m_Values.size(), 1u);
}

TEST_F(Scrolling, TheWheelScrollsTheListUnderThePointer)
{
    m_Scroll->SetScrollSensitivity(10.0f);
    Scroll({540, 960}, {0, -3});
    EXPECT_EQ(ContentY(), 30);
    // Sideways wheel movement scrolls a vertical list too.
    Scroll({540, 960}, {2, 0});
    EXPECT_EQ(ContentY(), 50);
    Scroll({100, 100}, {0, -3});
    EXPECT_EQ(ContentY(), 50);
}

TEST(SmoothDamp, ApproachesCriticallyDampedAndStopsOnTheTarget)
{
    float velocity = 0.0f;
    float value = 0.0f;
    value = SmoothDamp(value, 100.0f, velocity, 0.1f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
    // w = 20, x = 1/3: e = 1 / (1 + 1/3 + 0.48/9 + 0.235/27), t = 20 * (-100) / 60.
    const float x = 1.0f / 3.0f;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float t = 20.0f * -100.0f / 60.0f;
    EXPECT_NEAR(value, 100.0f + (-100.0f + t) * e, 1e-3);
    EXPECT_NEAR(velocity, (0.0f - 20.0f * t) * e, 1e-3);
    for (int i = 0; i < 200; ++i) {
        value =
            SmoothDamp(value, 100.0f, velocity, 0.1f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
        ASSERT_LE(value, 100.0f);
    }
    EXPECT_FLOAT_EQ(value, 100.0f);
}

} // namespace
