#include "game/board/NewWeaponWindow.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/board/GunWindowsTestSupport.h"
#include "game/core/WindowArgs.h"

#include <gtest/gtest.h>
#include <optional>

using gun_windows_testing::GunWorld;

namespace {

// Stands in for the reward popup: keeps the asset change it is shown with.
class AssetProbe : public game::UIBase
{
public:
    static void Reflect(engine::TypeBuilder<AssetProbe>& b) { b.Inherit<game::UIBase>(); }
    void Show(const game::UIArg& arg) override
    {
        if (auto* change = arg.PayloadAs<game::AssetChangeArgs>()) {
            m_Change = *change;
            ++m_Shown;
        }
    }
    game::AssetChangeArgs m_Change;
    int m_Shown = 0;
};

// The window opened for a merge of two guns 4 into gun 5, its close callback counted.
class NewWeaponWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine::ComponentRegistry::Register<AssetProbe>("AssetProbe");
        // The board's own reward popup is replaced by the probe.
        engine::Resources::AddMemoryFile(
            "Resources/UI/WindowsView.json",
            R"({"name": "WindowsView", "components": [{"type": "RectTransform"}, {"type": "AssetProbe"}]})");
        m_Window = &m_World.Open<game::NewWeaponWindow>("NewWeaponWindow");
        game::PlayerModel::Instance().SetDiamond(0);
        m_Args.m_From_WeaponID = 4;
        m_Args.m_To_WeaponID = 5;
        m_Args.closeAction = [this] {
            ++m_Closed;
        };
        m_Window->Show(game::UIArg(m_Args));
    }

    bool Shown(const std::string& name) const { return m_Window->FindChild(name)->ActiveInHierarchy(); }
    std::vector<std::pair<int, int>> VideoLogs()
    {
        std::vector<std::pair<int, int>> logs;
        for (const auto& log : m_World.Events().Payloads<game::VideoLogArgs>(game::EventName::VideoLog)) {
            logs.emplace_back(log.showType, log.obj);
        }
        return logs;
    }

    GunWorld m_World;
    game::NewWeaponArgs m_Args;
    game::NewWeaponWindow* m_Window = nullptr;
    int m_Closed = 0;
};

TEST_F(NewWeaponWindowTest, TheMergedGunsFlyTogetherAndTheNewGunIsShown)
{
    EXPECT_FALSE(Shown("View"));
    // The celebration carries its title from the first frame, before the panel comes.
    EXPECT_TRUE(Shown("Effect/Title"));
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "Effect/Title/Text"), "NEW GUN!");
    EXPECT_TRUE(Shown("imgLift"));
    EXPECT_FALSE(Shown("imgHeWeapon"));
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtWeaponName"), GunWorld::Gun(5).WeaponName());
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtWeaponLevel"), "LV.5");
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txt_m_Damage"), std::to_string(GunWorld::Gun(5).Damage()));
    m_World.Test().RunFor(2.05);
    EXPECT_TRUE(Shown("imgHeWeapon"));
    EXPECT_FALSE(Shown("imgLift"));
    EXPECT_FALSE(Shown("imgRight"));
    EXPECT_TRUE(Shown("Effect_compose02"));
    m_World.Test().RunFor(1.0);
    EXPECT_FALSE(Shown("Effect_compose02"));
    EXPECT_FALSE(Shown("View"));
    m_World.Test().RunFor(1.0);
    EXPECT_TRUE(Shown("View"));
    EXPECT_FALSE(Shown("Effect"));
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnBack"));
    m_World.Test().Frame();
    EXPECT_EQ(m_Closed, 1);
    EXPECT_FALSE(game::UIMgr::Instance().TopWindow().As<game::NewWeaponWindow>());
}

TEST_F(NewWeaponWindowTest, AWatchedVideoGivesFiveDiamondsOnceAndTheRewardPopupClosesTheWindow)
{
    m_World.Test().RunFor(4.1);
    game::PlayerModel::Instance().SetDiamond(10);
    // The desktop answers a video as watched at once.
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnRewardAd"));
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 15);
    EXPECT_EQ(VideoLogs(), (std::vector<std::pair<int, int>>{{2, 12}, {3, 12}}));
    const auto diamonds = m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog);
    ASSERT_EQ(diamonds.size(), 1u);
    EXPECT_EQ(diamonds[0].type, 1);
    EXPECT_EQ(diamonds[0].sourceId, 6);
    EXPECT_EQ(diamonds[0].diamondNum, 5);

    auto* popup = dynamic_cast<AssetProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Shown, 1);
    EXPECT_EQ(popup->m_Change.m_ChangeNuml, 5);
    EXPECT_EQ(popup->m_Change.m_surplus, 15);
    EXPECT_EQ(popup->m_Change.m_AssetTypes, game::AssetTypes::Diamond);
    EXPECT_EQ(popup->m_Change.m_AssetAddOrReduce, game::AssetAddOrReduce::Add);
    // Covered by the popup, the video offer hides.
    EXPECT_FALSE(Shown("btnRewardAd"));
    const engine::Ref<AssetProbe> kept(*popup);
    popup->m_Change.closeAction();
    m_World.Test().RunFrames(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(m_Closed, 1);
}

TEST_F(NewWeaponWindowTest, OnlyAWatchedVideoPays)
{
    struct Case
    {
        int m_Type;
        bool m_Rewarded;
        std::vector<std::pair<int, int>> m_Logs;
    };
    const Case cases[] = {{1, false, {{4, 12}}}, {2, false, {}}, {3, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Type);
        m_World.Events().Clear();
        m_Window->OnVideo(std::string(game::NewWeaponWindow::kPlacement), c.m_Type, c.m_Rewarded);
        EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 0);
        EXPECT_EQ(VideoLogs(), c.m_Logs);
        EXPECT_EQ(game::UIMgr::Instance().TopWindow().TryGet(), m_Window);
    }
}

TEST(NewWeaponWindowShow, NeedsTheNewGunPayload)
{
    GunWorld world;
    auto& window = world.Open<game::NewWeaponWindow>("NewWeaponWindow");
    EXPECT_THROW(window.Show(game::UIArg(5)), game::UIArgError);
    EXPECT_THROW(window.Show(game::UIArg(static_cast<game::EventPayload*>(nullptr))), std::invalid_argument);
}

} // namespace
