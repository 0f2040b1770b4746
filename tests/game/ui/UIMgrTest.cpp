#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"

#include <gmock/gmock.h>

using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string& LabelOf(const ProbeWindow& window)
{
    return window.m_Label->text();
}

} // namespace

TEST_F(UITest, ResidentTemplateIsReadOnceAndOthersAtEveryOpening)
{
    AddWindow("A", "first");
    AddWindow("B", "first");
    Open("A", true);
    Open("B", false);

    // A new file on disk: only the window that is not kept sees it.
    AddWindow("A", "second");
    AddWindow("B", "second");
    EXPECT_EQ(LabelOf(Open("A", true)), "first");
    EXPECT_EQ(LabelOf(Open("B", false)), "second");
    AddWindow("B", "third");
    EXPECT_EQ(LabelOf(Open("B", false)), "third");
}

TEST_F(UITest, PlacesTheWindowUnderItsParentAtTheOriginWithUnitScale)
{
    AddWindow("A");
    ProbeWindow& window = Open("A");
    engine::Transform& placed = window.transform();
    EXPECT_EQ(placed.Parent().Get(), m_UIActive);
    EXPECT_EQ(placed.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(placed.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(window.UI->Name(), "Panel");
    EXPECT_EQ(Manager().LastUIBase().Get(), &window);
}

TEST_F(UITest, StackTellsTheWindowBelowAndHandsTheBackKeyBack)
{
    AddWindow("A");
    AddWindow("B");
    Open("A");
    m_Runtime.Frame();
    ProbeWindow& b = Open("B");
    m_Runtime.Frame();
    // B wakes as it is made, before A hears it is covered.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnAwake", "A:OnBaseEnable", "A:OnStart", "B:OnAwake",
                                           "B:OnBaseEnable", "A:ViewOut", "B:OnStart"));
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A", "B"));

    PressBack();
    EXPECT_THAT(TakeJournal(), ElementsAre("B:Back"));

    b.Close();
    m_Runtime.Frame();
    // The stack is popped before the closing window's own last step.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:ViewGoBack", "B:BeforOnDestroy"));
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A"));

    PressBack();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Back"));
}

TEST_F(UITest, BackKeyRunsOnceForAKeptPress)
{
    AddWindow("A");
    Open("A");
    m_Runtime.Frame();
    TakeJournal();
    engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Down, engine::KeyCode::Escape});
    m_Runtime.RunFrames(5);
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Back"));
}

TEST_F(UITest, WindowDestroyedFromTheMiddlePopsTheTopEntry)
{
    AddWindow("A");
    AddWindow("B");
    AddWindow("C");
    Open("A");
    ProbeWindow& b = Open("B");
    ProbeWindow& c = Open("C");
    m_Runtime.Frame();
    TakeJournal();

    b.Close();
    m_Runtime.Frame();
    // C's entry went; the top is now B's, whose window is gone, so nobody is told.
    EXPECT_THAT(TakeJournal(), ElementsAre("B:BeforOnDestroy"));
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A"));

    c.Close();
    m_Runtime.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:ViewGoBack", "C:BeforOnDestroy"));
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A"));
}

TEST_F(UITest, MissingWindowIsLoggedAndChangesNothing)
{
    AddWindow("A");
    ProbeWindow& a = Open("A");
    TakeJournal();
    engine::LogCapture log;

    EXPECT_FALSE(Manager().LoadUIByName("Nope", m_UIActive, true));
    EXPECT_FALSE(Manager().LoadGameObject("Nope", m_UIActive, false));
    EXPECT_TRUE(log.Contains("Resources no ui:Nope"));
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A"));
    EXPECT_EQ(Manager().LastUIBase().Get(), &a);
    EXPECT_EQ(m_UIActive->ChildCount(), 1);
}

TEST_F(UITest, ObjectWithoutWindowBaseIsPlacedButNotStacked)
{
    AddWindow("A");
    engine::Resources::AddMemoryFile("Resources/UI/Plain.json", R"({"name": "Plain"})");
    Open("A");
    TakeJournal();

    EXPECT_FALSE(Manager().LoadUIByName("Plain", m_UIActive));
    EXPECT_TRUE(m_UIActive->Find("Plain"));
    EXPECT_THAT(TakeJournal(), ElementsAre("A:ViewOut"));
    EXPECT_THAT(Manager().WindowNames(), ElementsAre("A"));
    EXPECT_FALSE(Manager().LastUIBase());
}

TEST_F(UITest, NoNetworkEventOpensThePageOnTheTopLayerWithItsPayload)
{
    AddWindow("NoNetPanel", "first");
    game::NotNetArgs args;
    game::Dispatcher::Instance().Notify("UI_NotNet", args);
    AddWindow("NoNetPanel", "second");
    game::Dispatcher::Instance().Notify("UI_NotNet");

    ASSERT_EQ(m_UIFirst->ChildCount(), 2);
    auto& first = *m_UIFirst->GetChild(0).gameObject().GetComponent<ProbeWindow>();
    auto& second = *m_UIFirst->GetChild(1).gameObject().GetComponent<ProbeWindow>();
    EXPECT_EQ(first.m_Arg.PayloadAs<game::NotNetArgs>(), &args);
    EXPECT_TRUE(second.m_Arg.IsEmpty());
    EXPECT_EQ(LabelOf(second), "second");
}
