/*
 * Runs a ScrollView on a canvas and checks which entries its pooled items show, where they sit and
 * how the content moves. MakeList builds and configures the list, which sets itself up in the next
 * frame. Tests then move the content directly, by pointer and wheel input or through the list's
 * own calls, and run frames to have items bound again. Listeners fill m_Rendered and m_Values,
 * which tests clear before the step they measure. A vertical list scrolls on with growing y, a
 * horizontal one with falling x.
 */
#include "game/ui/ScrollView.h"

#include "engine/assets/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTestSupport.h"
#include "game/main/GameComponents.h"
#include "game/ui/Scrollbar.h"

#include <algorithm>
#include <string>
#include <vector>

using game::MotionType;
using game::ScrollView;

namespace {

// The defaults make ten lines of 100 units in a view 500 high: 1000 units of content, 500 of them
// to scroll. Tests name only the fields that differ.
struct ListShape
{
    MotionType m_Motion = MotionType::Vertical;
    int m_Count = 10;
    glm::vec2 m_View{400, 500};
    glm::vec2 m_Item{400, 100};
    int m_FixedCount = 1;
    bool m_Loop = false;
    glm::vec2 m_Space{0, 0};
    engine::RectOffset m_Margin{};
};

// A list in the middle of a 1080 x 1920 screen (one UI unit a pixel): "List" holds a masked "Viewport" that
// fills it and is the drag surface, the "Content" inside it and an item template "Item" in the content.
class ScrollViewTest : public ui_test::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
    }

    // With setUp false the first frame is left to the test, so that it can attach a scrollbar
    // before the list sets itself up. A second call replaces m_List and m_Content, so tests with
    // several cases destroy the old canvas first.
    ScrollView& MakeList(const ListShape& shape, bool setUp = true)
    {
        engine::Canvas& canvas = MakeCanvas();
        MakeEventSystem();
        engine::RectTransform& list = MakeRect("List", canvas.transform(), {0, 0}, shape.m_View);
        engine::RectTransform& view = MakeRect("Viewport", list);
        view.SetAnchorMin({0, 0});
        view.SetAnchorMax({1, 1});
        view.SetSizeDelta({0, 0});
        view.gameObject().AddComponent<engine::Image>();
        view.gameObject().AddComponent<engine::Mask>();
        m_Content = &MakeRect("Content", view);
        engine::Image& item = MakeImage("Item", *m_Content, {0, 0}, shape.m_Item);
        m_List = &list.gameObject().AddComponent<ScrollView>();
        m_List->SetContent(m_Content);
        m_List->SetViewport(&view);
        m_List->SetPrefab(&dynamic_cast<engine::RectTransform&>(item.transform()));
        m_List->SetMotionType(shape.m_Motion);
        m_List->SetFixedCount(shape.m_FixedCount);
        m_List->SetLoop(shape.m_Loop);
        m_List->SetSpace(shape.m_Space);
        m_List->SetMargin(shape.m_Margin);
        m_List->SetNumItems(shape.m_Count);
        // Attached before the first frame, so the renders of the set-up itself are recorded too.
        m_List->onItemRender().AddListener(
            [this](int32_t index, engine::RectTransform& rect) { m_Rendered.emplace_back(index, &rect); });
        m_List->onValueChanged().Add([this](glm::vec2 value) { m_Values.push_back(value); });
        if (setUp) {
            m_Runtime.Frame();
        }
        return *m_List;
    }

    // The entries bound to shown items, in entry order.
    std::vector<int> Bound() const
    {
        // Both states are asked because a hidden item can keep its entry. The result is sorted
        // since recycling mixes up the order of the pool.
        std::vector<int> entries;
        for (const game::ItemInfo& item : m_List->VirtualItems()) {
            if (item.active && item.transform->gameObject().ActiveSelf()) {
                entries.push_back(item.actualIndex);
            }
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    std::vector<int> RenderedEntries() const
    {
        // Duplicates stay in, so a comparison with Bound() also fails when an entry is rendered
        // twice.
        std::vector<int> entries;
        for (const auto& [index, rect] : m_Rendered) {
            entries.push_back(index);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // virtualIndex is the slot along the list. In a looping list it runs below 0 and past the
    // count, so slot -1 of five shows entry 4. Null when no active item holds the slot.
    const game::ItemInfo* ItemFor(int virtualIndex) const
    {
        for (const game::ItemInfo& item : m_List->VirtualItems()) {
            if (item.active && item.virtualIndex == virtualIndex) {
                return &item;
            }
        }
        return nullptr;
    }
    // Places the content without a drag; the frame that follows lets the list bind its items for
    // the new window.
    void MoveContent(glm::vec2 position)
    {
        m_Content->SetAnchoredPosition(position);
        m_Runtime.Frame();
    }
    float ContentY() const { return m_Content->AnchoredPosition().y; }

    ScrollView* m_List = nullptr;
    engine::RectTransform* m_Content = nullptr;
    std::vector<std::pair<int, engine::RectTransform*>> m_Rendered;
    std::vector<glm::vec2> m_Values;
};

// Both ends are included: Range(3, 5) is 3, 4, 5. A last below first gives an empty list.
std::vector<int> Range(int first, int last)
{
    std::vector<int> entries;
    for (int i = first; i <= last; ++i) {
        entries.push_back(i);
    }
    return entries;
}

TEST_F(ScrollViewTest, SetUpMakesOneLineMoreThanFitsAndSizesTheContent)
{
    struct Case
    {
        const char* m_What;
        ListShape m_Shape;
        int m_Items;
        glm::vec2 m_ContentSize;
    };
    // A view of 500 fits five lines of 100; the sixth is needed because a scrolled view can show
    // parts of two lines at its edges. Three entries cap the pool at 3. Ten entries in threes make
    // 4 lines, so the grid is 400 high plus 3 gaps of 20 and margins of 7 and 9. The horizontal
    // list has 300 / 100 + 1 = 4 items and takes its height from the view, not from the items.
    const Case cases[] = {
        {"ten one a line", {}, 6, {400, 1000}},
        {"fewer entries than items", {.m_Count = 3}, 3, {400, 300}},
        {"grid of three a line with spacing and margins",
         {.m_Count = 10,
          .m_Item = {120, 100},
          .m_FixedCount = 3,
          .m_Space = {10, 20},
          .m_Margin = {5, 5, 7, 9}},
         10,
         {400, 7 + 9 + 400 + 60}},
        {"horizontal, narrower than the view across",
         {.m_Motion = MotionType::Horizontal, .m_Count = 8, .m_View = {300, 500}, .m_Item = {100, 200}},
         4,
         {800, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        MakeList(c.m_Shape);
        EXPECT_TRUE(m_List->HasInit());
        EXPECT_EQ(static_cast<int>(m_List->VirtualItems().size()), c.m_Items);
        EXPECT_EQ(m_Content->SizeDelta(), c.m_ContentSize);
        EXPECT_EQ(m_Content->Pivot(), glm::vec2(0, 1));
        EXPECT_EQ(RenderedEntries(), Bound());
        engine::Object::Destroy(m_List->gameObject().transform().Parent()->gameObject());
        m_Runtime.Frame();
        m_Rendered.clear();
    }
}

TEST_F(ScrollViewTest, TheWindowOfBoundEntriesFollowsTheContent)
{
    struct Case
    {
        const char* m_What;
        ListShape m_Shape;
        glm::vec2 m_Position;
        int m_Line;
        std::vector<int> m_Entries;
    };
    const Case cases[] = {
        {"top", {}, {0, 0}, 0, Range(0, 5)},
        {"scrolled 350", {}, {0, 350}, 3, Range(3, 8)},
        {"half units round to even", {}, {0, 299.5f}, 3, Range(3, 8)},
        {"pulled down past the top", {}, {0, -40}, 0, Range(0, 5)},
        {"last window ends at the last entry", {}, {0, 500}, 5, Range(5, 9)},
        {"grid lines of three",
         {.m_Count = 10, .m_Item = {120, 100}, .m_FixedCount = 3},
         {0, 150},
         1,
         Range(3, 9)},
        {"top margin counts before the first line", {.m_Margin = {0, 0, 50, 0}}, {0, 260}, 2, Range(2, 7)},
        {"horizontal moves left",
         {.m_Motion = MotionType::Horizontal, .m_View = {300, 500}, .m_Item = {100, 200}},
         {-250, 0},
         2,
         Range(2, 5)},
        {"horizontal pulled right",
         {.m_Motion = MotionType::Horizontal, .m_View = {300, 500}, .m_Item = {100, 200}},
         {30, 0},
         0,
         Range(0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        MakeList(c.m_Shape);
        // Lets the content stay outside the list's range, as at -40, where the default movement
        // would spring it back.
        m_List->SetMovementType(engine::MovementType::Unrestricted);
        m_Rendered.clear();
        MoveContent(c.m_Position);
        EXPECT_EQ(m_List->CurLine(), c.m_Line);
        EXPECT_EQ(Bound(), c.m_Entries);
        engine::Object::Destroy(m_List->gameObject().transform().Parent()->gameObject());
        m_Runtime.Frame();
    }
}

TEST_F(ScrollViewTest, ItemsSitInTheirLineAndColumnAndOnlyNewBindingsRender)
{
    MakeList({.m_Count = 10,
              .m_Item = {120, 100},
              .m_FixedCount = 3,
              .m_Space = {10, 20},
              .m_Margin = {5, 5, 7, 9}});
    m_List->SetMovementType(engine::MovementType::Unrestricted);
    // Entry 4: line 1, column 1.
    const game::ItemInfo* item = ItemFor(4);
    ASSERT_NE(item, nullptr);
    // x is one gap of 10, one and a half items of 120 and the left margin of 5, so 195. y is -(20
    // + 150) - 7 = -177, as it falls down the list. The halves come from placing an item by its
    // centre.
    EXPECT_EQ(item->transform->AnchoredPosition(), glm::vec2(10 + 1.5f * 120 + 5, -(20 + 1.5f * 100) - 7));
    EXPECT_EQ(item->transform->gameObject().Name(), "4");

    m_Rendered.clear();
    MoveContent({0, 130});
    // Line 1 comes first: entries 3..9 stay where they were bound, none of them renders again.
    EXPECT_EQ(Bound(), Range(3, 9));
    EXPECT_TRUE(m_Rendered.empty());
    // Entries 0..2 come back to the hidden items that still hold them: shown again, nothing to fill.
    MoveContent({0, 2});
    EXPECT_EQ(Bound(), Range(0, 9));
    EXPECT_TRUE(m_Rendered.empty());
    m_Rendered.clear();
    // No binding has changed, yet RefreshList renders each shown item again. That is how changed
    // data reaches the items without a scroll.
    m_List->RefreshList();
    EXPECT_EQ(RenderedEntries(), Bound());
    EXPECT_EQ(ItemFor(4)->transform->AnchoredPosition(),
              glm::vec2(10 + 1.5f * 120 + 5, -(20 + 1.5f * 100) - 7));
}

TEST_F(ScrollViewTest, ALoopingListWrapsEntriesBothWays)
{
    MakeList({.m_Motion = MotionType::Horizontal,
              .m_Count = 5,
              .m_View = {300, 500},
              .m_Item = {100, 200},
              .m_Loop = true});
    m_List->SetMovementType(engine::MovementType::Unrestricted);
    struct Case
    {
        float m_X;
        int m_Line;
        std::vector<int> m_Entries; // by slot, from the window's first
    };
    // Slots run on without end; only the entries wrap. 1050 is 10.5 lines back, which rounds down
    // to slot -11 and not towards zero to -10. Slot -11 shows entry 4, since -11 + 15 = 4.
    const Case cases[] = {
        {0, 0, {0, 1, 2, 3}},    {100, -1, {4, 0, 1, 2}},   {-500, 5, {0, 1, 2, 3}},
        {-650, 6, {1, 2, 3, 4}}, {1050, -11, {4, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_X);
        MoveContent({c.m_X, 0});
        EXPECT_EQ(m_List->CurLine(), c.m_Line);
        std::vector<int> entries;
        for (int slot = c.m_Line; slot < c.m_Line + 4; ++slot) {
            const game::ItemInfo* item = ItemFor(slot);
            ASSERT_NE(item, nullptr);
            entries.push_back(item->actualIndex);
            // The loop leaves the left margin out: slot s is centred at s * 100 + 50.
            EXPECT_EQ(item->transform->AnchoredPosition().x, static_cast<float>(slot) * 100.0f + 50.0f);
        }
        EXPECT_EQ(entries, c.m_Entries);
    }
}

// In C++ % keeps the sign of its left side: -6 % 5 is -1 and has to be raised by 5 to give 4,
// while -5 has to stay 0 and not become 5. A length of 0 gives 0, as % by zero is undefined.
TEST(ScrollViewMaths, LoopPositionWrapsEverySlotIntoTheEntries)
{
    struct Case
    {
        int m_Index;
        int m_Length;
        int m_Expected;
    };
    for (const Case c : {Case{-1, 5, 4}, Case{5, 5, 0}, Case{-5, 5, 0}, Case{-6, 5, 4}, Case{12, 5, 2},
                         Case{3, 5, 3}, Case{0, 1, 0}, Case{-7, 1, 0}, Case{4, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.m_Index) + " of " + std::to_string(c.m_Length));
        EXPECT_EQ(ScrollView::GetLoopPosition(c.m_Index, c.m_Length), c.m_Expected);
    }
}

TEST_F(ScrollViewTest, SnapTargetsAreTheNearestLineOrTheShorterWayRound)
{
    struct Case
    {
        const char* m_What;
        ListShape m_Shape;
        glm::vec2 m_Position;
        int32_t m_Index;
        float m_Target; // on the motion axis
    };
    const ListShape horizontal{.m_Motion = MotionType::Horizontal,
                               .m_Count = 5,
                               .m_View = {300, 500},
                               .m_Item = {100, 200},
                               .m_Space = {10, 0}};
    ListShape loop = horizontal;
    loop.m_Loop = true;
    loop.m_Space = {0, 0};
    const Case cases[] = {
        {"vertical, just under half a line", {}, {0, 140}, ScrollView::kClosestLine, 100},
        {"vertical, past half a line", {}, {0, 160}, ScrollView::kClosestLine, 200},
        {"top margin", {.m_Margin = {0, 0, 30, 0}}, {0, 240}, ScrollView::kClosestLine, 230},
        {"horizontal with spacing stops a spacing inside",
         horizontal,
         {-160, 0},
         ScrollView::kClosestLine,
         -100},
        {"horizontal, two lines on", horizontal, {-200, 0}, ScrollView::kClosestLine, -210},
        {"loop, entry 2 ahead", loop, {0, 0}, 2, -200},
        {"loop, entry 4 is one back", loop, {0, 0}, 4, 100},
        {"loop, entry 3 is two back", loop, {0, 0}, 3, 200},
        {"loop, from line 6 (entry 1) to entry 0", loop, {-600, 0}, 0, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        MakeList(c.m_Shape);
        m_List->SetMovementType(engine::MovementType::Unrestricted);
        MoveContent(c.m_Position);
        m_List->ScrollTo(c.m_Index, 0.3f);
        const int axis = c.m_Shape.m_Motion == MotionType::Horizontal ? 0 : 1;
        EXPECT_NEAR(m_List->autoScroll().EndScrollPosition[axis], c.m_Target, 1e-3);
        // It gets there within the duration, eased, and stays.
        m_Runtime.RunFor(0.35);
        EXPECT_FALSE(m_List->autoScroll().Enable);
        EXPECT_NEAR(m_Content->AnchoredPosition()[axis], c.m_Target, 1e-3);
        engine::Object::Destroy(m_List->gameObject().transform().Parent()->gameObject());
        m_Runtime.Frame();
    }
}

TEST_F(ScrollViewTest, BackTopLandsInTheFirstFrameAfterTheCall)
{
    MakeList({});
    MoveContent({0, 420});
    m_List->BackTop();
    m_Runtime.Frame();
    EXPECT_EQ(ContentY(), 0);
    EXPECT_EQ(Bound(), Range(0, 5));
}

TEST_F(ScrollViewTest, CentreScalingShrinksItemsByTheirDistanceFromTheMiddle)
{
    MakeList({.m_Motion = MotionType::Horizontal, .m_Count = 20, .m_View = {400, 300}, .m_Item = {100, 300}});
    m_List->SetScaleCurve(true);
    m_List->SetMovementType(engine::MovementType::Unrestricted);
    // The scale falls along a smooth step from 1 at the view's centre to 0.5 one view width away.
    // At -1250, entry 15 is centred at 1550 - 1250 = 300, which is 100 or a quarter view off. The
    // step there is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 1 - 0.5 * 0.15625 = 0.921875.
    struct Case
    {
        float m_ContentX;
        int m_Entry;
        float m_Scale;
    };
    // The view's centre is 200 from its left edge; entry e is centred at 100 e + 50 in the content.
    const Case cases[] = {
        {-150, 3, 1.0f},  // centred
        {-150, 1, 0.75f}, // half a view away: the smooth step's midpoint
        {-150, 5, 0.75f}, // the same on the other side
        {-650, 8, 1.0f},    {-650, 6, 0.75f}, {-1250, 15, 0.921875f}, // a quarter view away
        {-1250, 16, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_ContentX) + " entry " + std::to_string(c.m_Entry));
        MoveContent({c.m_ContentX, 0});
        const game::ItemInfo* item = ItemFor(c.m_Entry);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->transform->LocalScale().x, c.m_Scale, 1e-4);
        EXPECT_NEAR(item->transform->LocalScale().z, c.m_Scale, 1e-4);
    }
    // A whole view away and beyond: the last key's value.
    EXPECT_NEAR(m_List->scaleAnimation().Evaluate(1.0f), 0.5f, 1e-6);
    EXPECT_NEAR(m_List->scaleAnimation().Evaluate(3.0f), 0.5f, 1e-6);
}

// A real list under the finger: drag, the rubber edge and its spring back, a flick that coasts, and the
// items recycled all the while.
TEST_F(ScrollViewTest, DraggingAndFlickingARealListRecyclesItsItems)
{
    MakeList({.m_Count = 40});
    const int children = m_Content->ChildCount();
    m_Rendered.clear();
    // The list's middle is the screen's: (540, 960). Up moves the content up, to later entries.
    Down({540, 900});
    // This move only starts the drag. The content follows from 920 on, so the next move gives 1150
    // - 920 = 230.
    MoveTo({540, 920});
    MoveTo({540, 1150});
    EXPECT_EQ(ContentY(), 230);
    EXPECT_EQ(Bound(), Range(2, 7));
    // The window goes from 0..5 to 2..7, so two items are filled again for 6 and 7 and the other
    // four are left alone.
    EXPECT_EQ(RenderedEntries(), (std::vector<int>{6, 7}));
    // Held still before the release: no coast.
    m_Runtime.RunFrames(60);
    Up({540, 1150});
    m_Runtime.RunFor(1.0);
    EXPECT_EQ(m_List->velocity(), glm::vec2(0.0f));
    EXPECT_NEAR(ContentY(), 230, 2.0);

    // 100 units past the top of a 500 view: about 49.5 past, and back once let go.
    m_List->BackTop();
    // BackTop has to land first: a pull that began at 230 would use up that distance before
    // reaching the edge.
    m_Runtime.Frame();
    Down({540, 900});
    MoveTo({540, 880});
    MoveTo({540, 780});
    EXPECT_NEAR(ContentY(), -49.55f, 0.01f);
    Up({540, 780});
    m_Runtime.RunFor(1.0);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);

    // A flick: the content goes on after the release, slows and stops on its own.
    m_Rendered.clear();
    Down({540, 740});
    for (float y = 760; y <= 1040; y += 40) {
        MoveTo({540, y});
    }
    Up({540, 1040});
    const float released = ContentY();
    const float speed = m_List->velocity().y;
    EXPECT_GT(speed, 1000.0f);
    m_Runtime.RunFor(4.0);
    EXPECT_GT(ContentY(), released + 200.0f);
    EXPECT_EQ(m_List->velocity(), glm::vec2(0.0f));
    // Rounds before dividing, as the list does. Entry line + 5 has to exist, so the 40 entries
    // must reach beyond the place where the coast ends.
    const int line = static_cast<int>(std::nearbyint(ContentY())) / 100;
    EXPECT_EQ(Bound(), Range(line, line + 5));
    EXPECT_FALSE(m_Rendered.empty());
    // The same item objects served the whole test; none was added or removed.
    EXPECT_EQ(m_Content->ChildCount(), children);
}

TEST_F(ScrollViewTest, AnAttachingListSnapsToALineOnceItSlows)
{
    MakeList({.m_Count = 40});
    m_List->SetAutoAttach(true);
    Down({540, 740});
    for (float y = 760; y <= 940; y += 30) {
        MoveTo({540, y});
    }
    Up({540, 940});
    ASSERT_TRUE(m_Runtime.RunUntil([this] { return m_List->autoScroll().Enable; }, 600));
    // The snap starts as the coast ends, and ends within its 0.3 s.
    EXPECT_EQ(m_List->velocity(), glm::vec2(0.0f));
    m_Runtime.RunFor(0.32);
    EXPECT_FALSE(m_List->autoScroll().Enable);
    // Asks for an exact 0: the snap has to end on the line itself, not just near it.
    EXPECT_EQ(std::fmod(ContentY(), 100.0f), 0.0f);
}

TEST_F(ScrollViewTest, ClampedListsStopAtTheirEnds)
{
    MakeList({});
    m_List->SetMovementType(engine::MovementType::Clamped);
    Down({540, 900});
    MoveTo({540, 880});
    MoveTo({540, 700});
    EXPECT_EQ(ContentY(), 0);
    Up({540, 700});
    Down({540, 740});
    // The last move is at 1480, so the finger travels 720 from 760, more than the 1000 - 500 = 500
    // units there are to scroll.
    for (float y = 760; y <= 1500; y += 80) {
        MoveTo({540, y});
    }
    Up({540, 1500});
    m_Runtime.RunFor(2.0);
    EXPECT_NEAR(ContentY(), 500, 1e-3);
}

TEST_F(ScrollViewTest, TheWheelScrollsAlongTheListWhicheverWayItTurns)
{
    MakeList({.m_Count = 40});
    m_List->SetScrollSensitivity(20.0f);
    Scroll({540, 960}, {0, -3});
    EXPECT_EQ(ContentY(), 60);
    // A touchpad's sideways swipe scrolls a vertical list too.
    Scroll({540, 960}, {4, 1});
    // The larger part of the swipe counts: 4 * 20 = 80 on top of 60. The y of 1 is ignored; it
    // would have moved the list back by 20.
    EXPECT_EQ(ContentY(), 140);
    // The list covers x 340 to 740 and y 710 to 1210, so a turn at (100, 100) misses it.
    Scroll({100, 100}, {0, -3});
    EXPECT_EQ(ContentY(), 140);
    m_Runtime.Frame();
    EXPECT_EQ(Bound(), Range(1, 6));
}

TEST_F(ScrollViewTest, NormalizedPositionReadsAndMovesAndQuietFramesTellNobody)
{
    MakeList({});
    // 1 is the top and 0 the bottom. The 1000 - 500 = 500 units to scroll lie between them, so 0.5
    // means a y of 250.
    EXPECT_EQ(m_List->verticalNormalizedPosition(), 1.0f);
    m_List->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(), 500, 1e-3);
    m_List->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 250, 1e-3);
    // Asks for a move of 0.005 units. The check below allows only 0.001, so it holds because the
    // list drops so small a change.
    m_List->SetVerticalNormalizedPosition(0.5f + 0.005f / 500.0f);
    EXPECT_NEAR(ContentY(), 250, 1e-3);
    m_Values.clear();
    m_Rendered.clear();
    // No frame ran between the calls above, so the items still hold 0 to 5. This one binds them
    // for 250, the window 2 to 7, and tells the listeners once.
    m_Runtime.Frame();
    ASSERT_EQ(m_Values.size(), 1u);
    EXPECT_NEAR(m_Values[0].y, 0.5f, 1e-5);
    EXPECT_EQ(RenderedEntries(), (std::vector<int>{6, 7}));
    m_Values.clear();
    m_Rendered.clear();
    m_Runtime.RunFrames(5);
    EXPECT_TRUE(m_Values.empty());
    EXPECT_TRUE(m_Rendered.empty());
    EXPECT_NEAR(m_List->horizontalNormalizedPosition(), 0.0f, 1e-6);
}

TEST_F(ScrollViewTest, ScrollbarsShowTheViewAndMoveTheList)
{
    MakeList({.m_Count = 20}, false);
    engine::RectTransform& bar = MakeRect("Bar", m_List->transform(), {190, 0}, {20, 500});
    engine::RectTransform& handle = MakeRect("Handle", bar);
    handle.SetSizeDelta({0, 0});
    auto& scrollbar = bar.gameObject().AddComponent<game::Scrollbar>();
    scrollbar.SetHandleRect(&handle);
    scrollbar.SetDirection(game::ScrollbarDirection::BottomToTop);
    m_List->SetVerticalScrollbar(&scrollbar);
    m_List->SetVerticalScrollbarVisibility(game::ScrollbarVisibility::AutoHide);
    m_Runtime.Frame();
    m_Runtime.Frame();
    // Twenty entries make 2000 units, of which the view shows 500 / 2000 = 0.25, and 750 is half
    // of the 1500 to scroll. The handle takes 0.25 of the bar, so its lower edge is at 0.5 * (1 -
    // 0.25) = 0.375.
    MoveContent({0, 750});
    EXPECT_NEAR(scrollbar.size(), 0.25f, 1e-5);
    EXPECT_NEAR(scrollbar.value(), 0.5f, 1e-5);
    EXPECT_NEAR(handle.AnchorMin().y, 0.375f, 1e-5);
    scrollbar.SetValue(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3);
    EXPECT_TRUE(bar.gameObject().ActiveSelf());
    // Few enough entries to fit: the bar hides itself.
    m_List->SetNumItems(4);
    m_Runtime.Frame();
    EXPECT_FALSE(bar.gameObject().ActiveSelf());
}

TEST_F(ScrollViewTest, AnExpandingViewportTakesTheRoomOfAHiddenBar)
{
    MakeList({.m_Count = 20}, false);
    engine::RectTransform& bar = MakeRect("Bar", m_List->transform(), {190, 0}, {20, 500});
    auto& scrollbar = bar.gameObject().AddComponent<game::Scrollbar>();
    scrollbar.SetDirection(game::ScrollbarDirection::BottomToTop);
    m_List->SetVerticalScrollbar(&scrollbar);
    m_List->SetVerticalScrollbarVisibility(game::ScrollbarVisibility::AutoHideAndExpandViewport);
    // The bar is 20 wide, so the view shrinks from 400 to 380 while it shows. Three entries need
    // only 300 of the 500 units, so the bar goes and the width comes back.
    m_Runtime.RunFrames(2);
    EXPECT_TRUE(bar.gameObject().ActiveSelf());
    EXPECT_EQ(m_List->viewport()->rect().Width, 380.0f);
    m_List->SetNumItems(3);
    m_Runtime.RunFrames(2);
    EXPECT_FALSE(bar.gameObject().ActiveSelf());
    EXPECT_EQ(m_List->viewport()->rect().Width, 400.0f);
}

TEST_F(ScrollViewTest, ATemplateWithoutSizeIsReportedAndMakesNoItems)
{
    engine::LogCapture log;
    // With a height of 0 and no spacing there is no line pitch, so the number of lines that fit
    // cannot be worked out. The extra frames check that no items turn up later.
    MakeList({.m_Item = {400, 0}});
    EXPECT_TRUE(m_List->VirtualItems().empty());
    EXPECT_TRUE(log.Contains("has no size along the list"));
    m_Runtime.RunFrames(3);
    EXPECT_TRUE(m_List->VirtualItems().empty());
}

} // namespace
