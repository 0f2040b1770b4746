#include "UITestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/Dispatcher.h"

#include <gmock/gmock.h>

using namespace ui_test;
using testing::ElementsAre;

TEST_F(UITest, PressAnimationShrinksToEightyPercentAtMidTimeInRealTimeAndIgnoresASecondPress)
{
    AddWindow("A");
    ProbeWindow& window = Open("A");
    engine::Transform& button = window.UI->transform();
    int actions = 0;
    engine::Time::SetTimeScale(0.0f);

    window.ClickScaleAni(button, [&] { ++actions; });
    window.ClickScaleAni(button, [&] { actions += 100; });
    EXPECT_TRUE(window.ClickAni());
    m_Runtime.RunFrames(3, 0.05 / 3);
    EXPECT_NEAR(button.LocalScale().x, 0.8f, 1e-3f);
    window.ClickScaleAni(button, [&] { actions += 100; });
    m_Runtime.RunFrames(4, 0.05 / 3);
    engine::Time::SetTimeScale(1.0f);

    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(window.ClickAni());
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 1e-5f);
    window.ClickScaleAni(button, [&] { ++actions; });
    m_Runtime.RunFor(0.2);
    EXPECT_EQ(actions, 2);
}

TEST_F(UITest, PressAnimationOfAWindowClosedMidwayDoesNotRunItsAction)
{
    AddWindow("A");
    ProbeWindow& window = Open("A");
    int actions = 0;
    window.ClickScaleAni(window.UI->transform(), [&] { ++actions; });
    window.Close();
    m_Runtime.RunFor(0.3);
    EXPECT_EQ(actions, 0);
}

TEST_F(UITest, ButtonRegistrationHandsOverTheButtonsTransformAndNumber)
{
    AddWindow("A");
    ProbeWindow& window = Open("A");
    auto& button = window.UI->AddComponent<engine::Button>();
    std::vector<std::string> clicks;
    window.RegBtnClick(button, [&](engine::Transform& t) { clicks.push_back(t.gameObject().Name()); });
    window.RegBtnClick(
        button,
        [&](engine::Transform& t, std::int32_t i) {
            clicks.push_back(t.gameObject().Name() + std::to_string(i));
        },
        7);
    button.OnClick().Invoke();
    EXPECT_THAT(clicks, ElementsAre("Panel", "Panel7"));
}

TEST_F(UITest, FindsWidgetsByNameAnywhereBelowTheRootOrByPath)
{
    AddWindow("A");
    ProbeWindow& window = Open("A");
    window.FindChildRequired("Label").SetActive(false);

    EXPECT_EQ(window.FindChild("Label").Get(), &window.m_Label->gameObject());
    EXPECT_EQ(window.FindChild("Panel/Label").Get(), &window.m_Label->gameObject());
    EXPECT_EQ(window.FindInChild<engine::Text>("Label"), window.m_Label);
    EXPECT_FALSE(window.FindChild("Label/Panel"));
    EXPECT_FALSE(window.FindInChild<engine::Button>("Label"));
    try {
        window.FindInChildRequired<engine::Text>("btnQuit");
        FAIL() << "no error for a missing widget";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "window 'A': no object 'btnQuit' below its root");
    }
}

TEST_F(UITest, OpenUIDefaultsToTheNormalLayer)
{
    AddWindow("A");
    AddWindow("B");
    ProbeWindow& a = Open("A");
    engine::Ref<game::UIBase> b = a.OpenUI("B", false);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->transform().Parent().Get(), m_UIActive);
    EXPECT_EQ(a.OpenUI("B", false, m_UIFirst)->transform().Parent().Get(), m_UIFirst);
}

TEST(UIArg, ReadsWhatTheOpenerPassedAndNamesAMismatch)
{
    game::Dispatcher::Param param(3);
    EXPECT_EQ(game::UIArg("BattleScene").Text(), "BattleScene");
    EXPECT_EQ(game::UIArg(std::string("MainMenu")).Text(), "MainMenu");
    EXPECT_EQ(game::UIArg(4).Int(), 4);
    EXPECT_DOUBLE_EQ(game::UIArg(4).Number(), 4.0);
    EXPECT_DOUBLE_EQ(game::UIArg(2.5f).Number(), 2.5);
    EXPECT_EQ(game::UIArg(param).PayloadAs<game::Dispatcher::Param>(), &param);
    EXPECT_TRUE(game::UIArg().IsEmpty());
    try {
        (void)game::UIArg(4).Text();
        FAIL() << "no error for a mismatched argument";
    } catch (const game::UIArgError& error) {
        EXPECT_STREQ(error.what(), "window argument: a text was read, but the opener passed an int");
    }
}
