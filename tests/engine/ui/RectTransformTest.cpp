#include "UiTestSupport.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class RectLayout : public UiTest
{
protected:
    // A parent rect 400 x 200 with its pivot at the bottom-left, at the root.
    RectTransform& Parent()
    {
        if (!m_Parent) {
            auto& rect =
                dynamic_cast<RectTransform&>(GameObject::Create<RectTransform>("Parent").transform());
            rect.SetPivot({0.0f, 0.0f});
            rect.SetSizeDelta({400.0f, 200.0f});
            m_Parent = &rect;
        }
        return *m_Parent;
    }

    RectTransform* m_Parent = nullptr;
};

struct LayoutCase
{
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    Rect rect;
    glm::vec2 localPosition;
};

TEST_F(RectLayout, AnchorsPivotAndSizeFollowTheLayoutFormula)
{
    // Parent rect: (0, 0) to (400, 200).
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0, 30, 40}, {10, 20}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 50},
         {-50, -50, 50, 50},
         {395, 195}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {200, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {205, 100}},
        {"stretched across, top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1.0f},
         {0, 0},
         {0, 30},
         {-200, -30, 400, 30},
         {200, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeRect(c.name, Parent());
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.rect(), c.rect);
        EXPECT_EQ(glm::vec2(rect.LocalPosition()), c.localPosition);
    }
}

TEST_F(RectLayout, ChildrenFollowTheirParentsResizeThroughNestedLevels)
{
    RectTransform& panel = MakeRect("Panel", Parent());
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetSizeDelta({-100, -100});
    RectTransform& corner = MakeRect("Corner", panel, {0, 0}, {20, 20});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    EXPECT_EQ(glm::vec2(corner.GetWorldCorners()[2]), glm::vec2(350, 150));

    Parent().SetSizeDelta({800, 600});
    EXPECT_EQ(panel.rect().Size(), glm::vec2(700, 500));
    EXPECT_EQ(glm::vec2(corner.GetWorldCorners()[2]), glm::vec2(750, 550));
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectLayout, MovingTheLocalPositionMovesTheAnchoredPosition)
{
    RectTransform& rect = MakeRect("Item", Parent(), {10, 10}, {50, 50});
    ASSERT_EQ(glm::vec2(rect.LocalPosition()), glm::vec2(210, 110));
    rect.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-200, -100));
    rect.SetPosition({300, 150, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100, 50));
    // Rotation and scale leave the layout alone.
    rect.SetLocalScale({2, 2, 1});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(100, 50));
}

TEST_F(RectLayout, ReparentingKeepsTheWorldPositionOrTheAnchoredPosition)
{
    RectTransform& other = MakeRect("Other", Parent(), {100, 50}, {100, 100});
    RectTransform& kept = MakeRect("KeepsWorld", Parent(), {0, 0}, {10, 10});
    RectTransform& moved = MakeRect("KeepsLayout", Parent(), {0, 0}, {10, 10});

    kept.SetParent(other, true);
    EXPECT_EQ(kept.Position(), glm::vec3(200, 100, 0));
    EXPECT_EQ(kept.AnchoredPosition(), glm::vec2(-100, -50));

    moved.SetParent(other, false);
    EXPECT_EQ(moved.AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(moved.Position(), glm::vec3(300, 150, 0));
}

TEST_F(RectLayout, OffsetsAndSizingHelpersKeepTheOtherEdge)
{
    RectTransform& rect = MakeRect("Bar", Parent());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.GetWorldCorners()[0], glm::vec3(10, 20, 0));
    EXPECT_EQ(rect.GetWorldCorners()[2], glm::vec3(370, 160, 0));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));

    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rect.rect().Width, 100);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, -300);

    rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 25);
    EXPECT_EQ(rect.GetWorldCorners()[1].y, 185);
    EXPECT_EQ(rect.GetWorldCorners()[0].y, 160);
}

TEST_F(RectLayout, ScreenPointsMapIntoTurnedAndScaledRects)
{
    RectTransform& rect = MakeRect("Turned", Parent(), {0, 0}, {100, 50});
    rect.SetLocalEulerAngles({0, 0, 90});
    rect.SetLocalScale({2, 2, 1});
    // The centre is at (200, 100); turned a quarter, the rect's +x points up and it is 100 wide on screen.
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {190, 180});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 40, 1e-3);
    EXPECT_NEAR(local->y, 5, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {190, 180}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {300, 100}));

    rect.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {200, 100}));
}

TEST_F(RectLayout, ElementsMadeUnderAParentStartAtTheirAnchors)
{
    Parent().SetPivot({0, 0});
    auto& child =
        dynamic_cast<RectTransform&>(GameObject::Create<RectTransform>("Child", Parent()).transform());
    EXPECT_EQ(glm::vec2(child.LocalPosition()), glm::vec2(200, 100));
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(0, 0));
}

} // namespace
