#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Dispatcher.h"

#include <gmock/gmock.h>

using namespace ui_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class WaitTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& below = engine::GameObject::Create<engine::RectTransform>("Below", *m_UIActive);
        auto& rect = dynamic_cast<engine::RectTransform&>(below.transform());
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        below.AddComponent<engine::Image>();
        below.AddComponent<engine::Button>().OnClick().Add([this] { ++m_Clicks; });
        AddWindow("A");
        Open("A");
        m_Runtime.Frame();
        TakeJournal();
    }

    static void SendWait(int value)
    {
        game::Dispatcher::Param param(value);
        game::Dispatcher::Instance().Notify("UI_ShowOrHideWait", param);
    }

    void TapCentre()
    {
        for (engine::PointerAction action : {engine::PointerAction::Down, engine::PointerAction::Up}) {
            engine::PointerEvent event;
            event.Action = action;
            event.WindowPosition = engine::Input::ScreenToWindow({540.0f, 960.0f});
            engine::Input::Queue(event);
            m_Runtime.Frame();
        }
    }

    int m_Clicks = 0;
};

} // namespace

TEST_F(WaitTest, BlocksTheBackKeyAndTapsUntilHidden)
{
    TapCentre();
    ASSERT_EQ(m_Clicks, 1) << "the button beneath takes taps";
    m_Clicks = 0;
    SendWait(1);
    engine::Ref<engine::GameObject> wait = Manager().WaitGo();
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->transform().Parent().Get(), m_UIFirst);
    EXPECT_FALSE(Manager().CanBack());
    PressBack();
    TapCentre();
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_EQ(m_Clicks, 0);

    SendWait(0);
    EXPECT_FALSE(wait->ActiveSelf());
    EXPECT_TRUE(Manager().CanBack());
    PressBack();
    TapCentre();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Back"));
    EXPECT_EQ(m_Clicks, 1);
}

TEST_F(WaitTest, ShownAgainIsTheSameIndicatorBroughtToTheFront)
{
    SendWait(1);
    engine::Ref<engine::GameObject> wait = Manager().WaitGo();
    SendWait(0);
    engine::GameObject::Create<engine::RectTransform>("Later", *m_UIFirst);
    SendWait(1);
    EXPECT_EQ(Manager().WaitGo(), wait);
    EXPECT_TRUE(wait->ActiveSelf());
    EXPECT_EQ(wait->transform().GetSiblingIndex(), m_UIFirst->ChildCount() - 1);
    EXPECT_EQ(m_UIFirst->ChildCount(), 2);
}

TEST_F(WaitTest, SpinnerTurns)
{
    SendWait(1);
    engine::Transform& spinner = *Manager().WaitGo()->transform().Find("Chip/Spinner");
    const glm::quat before = spinner.LocalRotation();
    m_Runtime.RunFrames(10);
    EXPECT_NE(spinner.LocalRotation(), before);
}
