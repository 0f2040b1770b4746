#include "game/board/ShopView.h"

#include "game/board/GunWindowsTestSupport.h"
#include "game/board/ShopItem.h"
#include "game/ui/ScrollView.h"

#include <gtest/gtest.h>

using gun_windows_testing::GunWorld;
using pages_testing::PagesWorld;

namespace {

// The shop with guns 1..10 unlocked: 1..5 for coins, 6..8 for diamonds, 9 and 10 shown only, 11.. unknown.
class ShopViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World.LoadBoard();
        m_Shop = &m_World.Open<game::ShopView>("ShopView");
        m_World.Test().RunFrames(2);
    }

    // The line showing gun `id`, brought into view first.
    game::ShopItem& Line(int id)
    {
        game::ScrollView& list = *m_Shop->List();
        list.ScrollTo(id - 1, 0.0f);
        m_World.Test().RunFrames(3);
        for (const game::ItemInfo& item : list.VirtualItems()) {
            auto line = item.transform->gameObject().GetComponent<game::ShopItem>();
            if (item.active && line && line->WeaponId() == id) {
                return *line;
            }
        }
        throw std::runtime_error("no line shows gun " + std::to_string(id));
    }
    static std::string Text(const game::ShopItem& line, const std::string& path)
    {
        const engine::Text* text = line.transform().Find(path)->gameObject().GetComponent<engine::Text>().TryGet();
        return GunWorld::Shown(text) ? text->text() : "(hidden)";
    }
    static std::string Sprite(const game::ShopItem& line, const std::string& path)
    {
        const engine::Image* image =
            line.transform().Find(path)->gameObject().GetComponent<engine::Image>().TryGet();
        return GunWorld::Shown(image) && image->sprite() ? image->sprite()->Name() : "(hidden)";
    }
    void Buy(int id)
    {
        game::ShopItem& line = Line(id);
        ASSERT_TRUE(line.BuyButton()->Interactable());
        line.BuyButton()->Press();
        m_World.Test().Frame();
    }

    GunWorld m_World;
    game::ShopView* m_Shop = nullptr;
};

TEST_F(ShopViewTest, EveryGunIsListedAsTheShopOffersIt)
{
    EXPECT_EQ(m_Shop->List()->numItems(), 40);
    struct Case
    {
        int m_Id;
        std::string m_Name;
        std::string m_Price;
        std::string m_PriceIcon;
        std::string m_Button;
        bool m_ForSale;
    };
    game::WeaponModel& weapons = game::WeaponModel::Instance();
    const Case cases[] = {
        {1, "Gun1", "100", "coin", "button_green", true},
        {5, "Gun5", "500", "coin", "button_green", true},
        {6, "Gun6", std::to_string(weapons.GetWeaponById(6).Buy_Diamond()), "diamond", "button_purple", true},
        {9, "Gun9", "(hidden)", "(hidden)", "button_gray", false},
        {11, "???", "(hidden)", "(hidden)", "button_gray", false},
        {40, "???", "(hidden)", "(hidden)", "button_gray", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Id);
        game::ShopItem& line = Line(c.m_Id);
        EXPECT_EQ(Text(line, "txtWeaponName"), c.m_Name);
        EXPECT_EQ(Text(line, "Level/txtWeaponLevel"), "LV. " + std::to_string(c.m_Id));
        EXPECT_EQ(Text(line, "btnBuy/txtPrice"), c.m_Price);
        EXPECT_EQ(Sprite(line, "btnBuy/imgPrice"), c.m_PriceIcon);
        EXPECT_EQ(Sprite(line, "btnBuy"), c.m_Button);
        EXPECT_EQ(line.BuyButton()->Interactable(), c.m_ForSale);
        EXPECT_EQ(GunWorld::Shown(line.transform().Find("PicBg/imgLocked").TryGet()), !c.m_ForSale);
        ASSERT_NE(line.Picture(), nullptr);
        EXPECT_TRUE(GunWorld::Shown(line.Picture()));
        // An unknown gun is a black silhouette.
        EXPECT_EQ(line.Picture()->color() == engine::Color::Black(), c.m_Name == "???");
    }
}

TEST_F(ShopViewTest, ACoinPurchaseSendsTheGunToTheBoardAndRaisesItsPriceTenfoldThenAHundredfold)
{
    game::PlayerModel::Instance().SetGold(game::Decimal(10000000));
    struct Step
    {
        int m_Gold; // spent
        std::string m_NextPrice;
    };
    // Gun 2 costs 200, then 2000 (x10), then 200000 (x100).
    const Step steps[] = {{200, "2.0k"}, {2000, "200.0k"}, {200000, "200.0m"}};
    game::Decimal gold = game::PlayerModel::Instance().Gold();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_Gold);
        Buy(2);
        gold = gold - game::Decimal(step.m_Gold);
        EXPECT_EQ(game::PlayerModel::Instance().Gold(), gold);
        EXPECT_EQ(Text(Line(2), "btnBuy/txtPrice"), step.m_NextPrice);
    }
    EXPECT_EQ(m_World.Bought(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(game::WeaponModel::Instance().GetWeaponById(2).Buy_Time_ByGold(), 3);
    EXPECT_EQ(game::WeaponModel::Instance().GetWeaponById(2).Buy_Gold(), game::Decimal(200000000));
    EXPECT_TRUE(m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog).empty());
    EXPECT_TRUE(game::SDKMgr::ShownToasts().empty());
}

TEST_F(ShopViewTest, ADiamondPurchaseIsLoggedAndTheNextOneCostsMore)
{
    game::PlayerModel::Instance().SetDiamond(100);
    game::Weapon& gun = game::WeaponModel::Instance().GetWeaponById(7);
    const int price = gun.Buy_Diamond();
    Buy(7);
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 100 - price);
    EXPECT_EQ(m_World.Bought(), std::vector<int>{7});
    const auto logs = m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, 2);
    EXPECT_EQ(logs[0].sourceId, 4);
    EXPECT_EQ(logs[0].diamondNum, price);
    EXPECT_EQ(gun.Buy_Diamond(), price + gun.Buy_Add_Diamond());
    EXPECT_EQ(Text(Line(7), "btnBuy/txtPrice"), std::to_string(price + gun.Buy_Add_Diamond()));
}

TEST(ShopViewRefusals, RefusedPurchasesTakeNothingAndSayWhy)
{
    struct Case
    {
        const char* m_What;
        int m_Id;
        bool m_FullBoard;
        int m_Gold;
        int m_Diamonds;
        std::vector<std::string> m_Toasts;
        std::vector<std::string> m_Windows;
    };
    const Case cases[] = {
        {"a full board", 1, true, 1000000, 1000, {"No more position!"}, {"ShopView"}},
        {"a full board, diamond gun", 6, true, 1000000, 1000, {"No more position!"}, {"ShopView"}},
        {"too few coins", 3, false, 299, 1000, {"Not enough coins."}, {"ShopView"}},
        {"too few diamonds opens the diamond shop", 8, false, 1000000, 1, {}, {"ShopView", "IAPView"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        GunWorld world;
        world.LoadBoard();
        PagesWorld::AddProbeWindow("IAPView");
        if (c.m_FullBoard) {
            world.FillBoard();
        }
        game::PlayerModel::Instance().SetGold(game::Decimal(c.m_Gold));
        game::PlayerModel::Instance().SetDiamond(c.m_Diamonds);
        auto& shop = world.Open<game::ShopView>("ShopView");
        world.Test().RunFrames(2);
        const game::Weapon& gun = game::WeaponModel::Instance().GetWeaponById(c.m_Id);
        const game::Decimal price = gun.Buy_Gold();
        const int diamondPrice = gun.Buy_Diamond();
        shop.List()->ScrollTo(c.m_Id - 1, 0.0f);
        world.Test().RunFrames(3);
        for (const game::ItemInfo& item : shop.List()->VirtualItems()) {
            auto line = item.transform->gameObject().GetComponent<game::ShopItem>();
            if (item.active && line->WeaponId() == c.m_Id) {
                line->BuyButton()->Press();
            }
        }
        world.Test().Frame();
        EXPECT_EQ(game::SDKMgr::ShownToasts(), c.m_Toasts);
        EXPECT_EQ(world.Windows(), c.m_Windows);
        EXPECT_TRUE(world.Bought().empty());
        EXPECT_EQ(game::PlayerModel::Instance().Gold(), game::Decimal(c.m_Gold));
        EXPECT_EQ(game::PlayerModel::Instance().Diamond(), c.m_Diamonds);
        EXPECT_EQ(gun.Buy_Gold(), price);
        EXPECT_EQ(gun.Buy_Diamond(), diamondPrice);
        if (c.m_Windows.size() > 1) {
            auto* probe = dynamic_cast<pages_testing::ShowProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->m_Shown, std::vector<std::string>{"?"});
        }
    }
}

TEST_F(ShopViewTest, NoBoardNoSaleAndShownOnlyGunsCannotBeBought)
{
    game::PlayerModel::Instance().SetGold(game::Decimal(1000000));
    game::ShopItem& shownOnly = Line(9);
    m_Shop->Buy(9, shownOnly);
    EXPECT_TRUE(m_World.Bought().empty());
    game::GameManager::Instance().m_IdleWeaponView = {};
    Buy(1);
    EXPECT_EQ(game::SDKMgr::ShownToasts(), std::vector<std::string>{"No more position!"});
    EXPECT_TRUE(m_World.Bought().empty());
    EXPECT_EQ(game::PlayerModel::Instance().Gold(), game::Decimal(1000000));
}

TEST_F(ShopViewTest, BackButtonAndBackKeyClose)
{
    m_World.Press(PagesWorld::ButtonAt(*m_Shop, "btnBack"));
    EXPECT_TRUE(m_World.Windows().empty());
    m_World.Open<game::ShopView>("ShopView");
    m_World.PressBack();
    EXPECT_TRUE(m_World.Windows().empty());
}

} // namespace
