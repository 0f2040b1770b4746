#include "engine/ui/LayoutGroup.h"

#include "UiTestSupport.h"

#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

class Layouts : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A 400 x 200 box whose bottom-left corner is at (0, 0) on the screen.
        m_Box = &MakeRect("Box", MakeCanvas().transform(), {-340, -860}, {400, 200});
    }
    // Bottom-left corners of the children, in the box's space from its top-left corner (y down).
    std::vector<glm::vec2> Corners()
    {
        std::vector<glm::vec2> corners;
        for (int i = 0; i < m_Box->ChildCount(); ++i) {
            auto& child = dynamic_cast<RectTransform&>(m_Box->GetChild(i));
            if (child.gameObject().ActiveSelf()) {
                const glm::vec3 topLeft = child.GetWorldCorners()[1];
                corners.push_back({topLeft.x, 200 - topLeft.y});
            }
        }
        return corners;
    }

    RectTransform* m_Box = nullptr;
};

TEST_F(Layouts, RowsPlaceChildrenInOrderWithSpacingPaddingAndAlignment)
{
    MakeRect("A", *m_Box, {0, 0}, {50, 20});
    MakeRect("B", *m_Box, {0, 0}, {70, 40});
    RectTransform& hidden = MakeRect("Hidden", *m_Box, {0, 0}, {500, 500});
    hidden.gameObject().SetActive(false);
    MakeRect("C", *m_Box, {0, 0}, {30, 20});
    auto& row = m_Box->gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetPadding({5, 0, 8, 0});
    m_Runtime.Frame();
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{5, 8}, {65, 8}, {145, 8}}));

    // Centred: the block of 170 sits in the middle of the 395 left by the padding.
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    m_Runtime.Frame();
    const float left = 5 + (395 - 170) / 2.0f;
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{left, 8 + (192 - 20) / 2.0f},
                                                 {left + 60, 8 + (192 - 40) / 2.0f},
                                                 {left + 140, 8 + (192 - 20) / 2.0f}}));
}

TEST_F(Layouts, ControlledSizesShareTheLengthAndFillTheDepth)
{
    MakeRect("A", *m_Box, {0, 0}, {50, 20});
    MakeRect("B", *m_Box, {0, 0}, {70, 40});
    auto& column = m_Box->gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(20);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    m_Runtime.Frame();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dynamic_cast<RectTransform&>(m_Box->GetChild(i)).rect().Size(), glm::vec2(400, 90));
    }
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{0, 0}, {0, 110}}));
}

TEST_F(Layouts, GridsFillRowsOfCells)
{
    for (int i = 0; i < 5; ++i) {
        MakeRect("Cell", *m_Box);
    }
    auto& grid = m_Box->gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({20, 10});
    m_Runtime.Frame();
    // 400 units hold three 100-unit cells with 20 between them.
    EXPECT_EQ(Corners(), (std::vector<glm::vec2>{{0, 0}, {120, 0}, {240, 0}, {0, 60}, {120, 60}}));
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    m_Runtime.Frame();
    EXPECT_EQ(Corners()[4], glm::vec2(0, 120));
    EXPECT_EQ(dynamic_cast<RectTransform&>(m_Box->GetChild(4)).rect().Size(), glm::vec2(100, 50));
}

} // namespace
