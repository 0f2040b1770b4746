#include "game/config/Const.h"
#include "game/model/PlayerModel.h"
#include "game/model/SetModel.h"
#include "game/model/SoundManager.h"
#include "game/pages/GameSetView.h"
#include "game/pages/PagesTestSupport.h"
#include "game/pages/SetView.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using game::SetModel;
using pages_testing::PagesWorld;

namespace {

// Both settings pages share the switches and the sensitivity row.
constexpr const char* kPages[] = {"SetView", "GameSetView"};

} // namespace

TEST(SettingsPages, AddTenTimesThenRecoverShowsTheDefault)
{
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        PagesWorld world;
        game::UIBase& page = world.Open(name);
        EXPECT_EQ(PagesWorld::TextOf(page, "txtSensitivity"),
                  std::to_string(game::Const::Default_Sensitivity));

        for (int i = 0; i < 10; ++i) {
            world.Press(PagesWorld::ButtonAt(page, "btnAdd"));
        }
        EXPECT_EQ(SetModel::Instance().Sensitivity(), game::Const::Default_Sensitivity + 10);
        EXPECT_EQ(PagesWorld::TextOf(page, "txtSensitivity"),
                  std::to_string(game::Const::Default_Sensitivity + 10));
        world.Press(PagesWorld::ButtonAt(page, "btnSub"));
        EXPECT_EQ(SetModel::Instance().Sensitivity(), game::Const::Default_Sensitivity + 9);

        world.Press(PagesWorld::ButtonAt(page, "btnRecover"));
        EXPECT_EQ(SetModel::Instance().Sensitivity(), game::Const::Default_Sensitivity);
        EXPECT_EQ(PagesWorld::TextOf(page, "txtSensitivity"),
                  std::to_string(game::Const::Default_Sensitivity));
    }
}

TEST(SettingsPages, APressDuringThePressAnimationIsIgnored)
{
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        PagesWorld world;
        game::UIBase& page = world.Open(name);
        engine::Button& add = PagesWorld::ButtonAt(page, "btnAdd");
        add.Press();
        add.Press();
        world.Test().RunFor(0.2);
        EXPECT_EQ(SetModel::Instance().Sensitivity(), game::Const::Default_Sensitivity + 1);
    }
}

TEST(SettingsPages, StepsAtTheEndsOfTheNumberRangeStayThere)
{
    // A stored sensitivity can be anything the store holds; a step past the range must not overflow.
    struct Step
    {
        std::int32_t m_Stored;
        const char* m_Button;
    };
    const Step steps[] = {{std::numeric_limits<std::int32_t>::max(), "btnAdd"},
                          {std::numeric_limits<std::int32_t>::min(), "btnSub"}};
    for (const char* name : kPages) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(name) + " " + step.m_Button);
            PagesWorld world;
            SetModel::Instance().SetSensitivity(step.m_Stored);
            game::UIBase& page = world.Open(name);
            world.Press(PagesWorld::ButtonAt(page, step.m_Button));
            EXPECT_EQ(SetModel::Instance().Sensitivity(), step.m_Stored);
            EXPECT_EQ(PagesWorld::TextOf(page, "txtSensitivity"), std::to_string(step.m_Stored));
        }
    }
}

TEST(SettingsPages, EachSwitchActsAtOnceAndShowsOnOrOff)
{
    struct Switch
    {
        const char* m_Button;
        bool (SetModel::*m_Read)() const;
    };
    const Switch switches[] = {{"btnSound", &SetModel::SoundMute},
                               {"btnMusic", &SetModel::MusicMute},
                               {"btnShake", &SetModel::Shake}};
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        PagesWorld world;
        game::UIBase& page = world.Open(name);
        for (const Switch& s : switches) {
            SCOPED_TRACE(s.m_Button);
            EXPECT_EQ(PagesWorld::SpriteOf(page, s.m_Button), "slot_on");
            PagesWorld::ButtonAt(page, s.m_Button).Press();
            EXPECT_FALSE((SetModel::Instance().*s.m_Read)());
            EXPECT_EQ(PagesWorld::SpriteOf(page, s.m_Button), "slot_off");
            PagesWorld::ButtonAt(page, s.m_Button).Press();
            EXPECT_TRUE((SetModel::Instance().*s.m_Read)());
            EXPECT_EQ(PagesWorld::SpriteOf(page, s.m_Button), "slot_on");
        }
        EXPECT_TRUE(game::SoundManager::Instance().Sound());
        EXPECT_TRUE(game::SoundManager::Instance().Music());
    }
}

TEST(SettingsPages, CloseAndTheBackKeyEndThePage)
{
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        PagesWorld world;
        world.Open(name);
        world.Press(PagesWorld::ButtonAt(*game::UIMgr::Instance().TopWindow(), "btnClose"));
        EXPECT_TRUE(world.Windows().empty());

        world.Open(name);
        world.PressBack();
        EXPECT_TRUE(world.Windows().empty());
    }
}

TEST(SettingsPages, ChangesAreKeptAcrossARestart)
{
    testing_support::TempFolder folder;
    const auto store = folder.Path() / "prefs.db";
    {
        PagesWorld world;
        world.Models().RestartOnStoreFile(store);
        game::UIBase& page = world.Open("SetView");
        PagesWorld::ButtonAt(page, "btnSound").Press();
        PagesWorld::ButtonAt(page, "btnShake").Press();
        world.Press(PagesWorld::ButtonAt(page, "btnSub"));
        world.Press(PagesWorld::ButtonAt(page, "btnSub"));
    }
    PagesWorld world;
    world.Models().RestartOnStoreFile(store);
    game::UIBase& page = world.Open("GameSetView");
    EXPECT_EQ(PagesWorld::SpriteOf(page, "btnSound"), "slot_off");
    EXPECT_EQ(PagesWorld::SpriteOf(page, "btnMusic"), "slot_on");
    EXPECT_EQ(PagesWorld::SpriteOf(page, "btnShake"), "slot_off");
    EXPECT_EQ(PagesWorld::TextOf(page, "txtSensitivity"),
              std::to_string(game::Const::Default_Sensitivity - 2));
}

TEST(SetView, AboutUsOpensOverItAndHandsTheBackKeyBack)
{
    PagesWorld world;
    game::UIBase& settings = world.Open("SetView");
    world.Press(PagesWorld::ButtonAt(settings, "btnAboutUs"));
    world.Test().Frame();
    EXPECT_EQ(world.Windows(), (std::vector<std::string>{"SetView", "AboutUsView"}));

    world.PressBack();
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"SetView"});
    world.PressBack();
    EXPECT_TRUE(world.Windows().empty());
}

TEST(GameSetView, ReplayWithStaminaSpendsItAndReloadsTheActiveScene)
{
    PagesWorld world;
    PagesWorld::AddProbeWindow("Loading");
    game::PlayerModel::Instance().SetStamina(game::Const::Default_OnceGameStamina + 1);
    game::UIBase& page = world.Open("GameSetView");

    world.Press(PagesWorld::ButtonAt(page, "btnReplay"));
    EXPECT_EQ(game::PlayerModel::Instance().Stamina(), 1);
    ASSERT_EQ(world.Windows(), (std::vector<std::string>{"GameSetView", "Loading"}));
    const auto& loading = dynamic_cast<pages_testing::ShowProbe&>(*game::UIMgr::Instance().TopWindow());
    EXPECT_EQ(loading.m_Shown, std::vector<std::string>{world.Test()->ActiveScene().Name()});
    EXPECT_TRUE(game::SDKMgr::ShownToasts().empty());
}

TEST(GameSetView, ReplayWithoutStaminaToastsAndAsksForTheStaminaWindow)
{
    PagesWorld world;
    PagesWorld::AddProbeWindow("Loading");
    game::PlayerModel::Instance().SetStamina(game::Const::Default_OnceGameStamina - 1);
    game::UIBase& page = world.Open("GameSetView");

    world.Press(PagesWorld::ButtonAt(page, "btnReplay"));
    EXPECT_EQ(game::PlayerModel::Instance().Stamina(), game::Const::Default_OnceGameStamina - 1);
    EXPECT_EQ(game::SDKMgr::ShownToasts(), std::vector<std::string>{"More energy required!"});
    EXPECT_EQ(world.Windows(), (std::vector<std::string>{"GameSetView", "StaminaView"}));
}
