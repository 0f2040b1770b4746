#include "game/board/ShopView.h"

#include "engine/art/SpriteAtlas.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/board/DragComponent.h"
#include "game/board/DragItemComponent.h"
#include "game/board/GunPictures.h"
#include "game/board/GunWindowsTestSupport.h"
#include "game/board/ShopItem.h"
#include "game/board/WeaponPicture.h"
#include "game/board/WeaponView.h"
#include "game/ui/ScrollView.h"

#include <gtest/gtest.h>

using gun_windows_testing::GunWorld;

namespace {

// Stands in for the diamond shop: keeps the numbers it is shown with.
class IntProbe : public game::UIBase
{
public:
    static void Reflect(engine::TypeBuilder<IntProbe>& b) { b.Inherit<game::UIBase>(); }
    void Show(const game::UIArg& arg) override { m_Shown.push_back(arg.IsInt() ? arg.Int() : -1); }
    std::vector<int> m_Shown;
};

// The line showing gun `id` in `shop`, brought into view first.
game::ShopItem& Line(GunWorld& world, game::ShopView& shop, int id)
{
    game::ScrollView& list = *shop.List();
    list.ScrollTo(id - 1, 0.0f);
    world.Test().RunFrames(3);
    for (const game::ItemInfo& item : list.VirtualItems()) {
        auto line = item.transform->gameObject().GetComponent<game::ShopItem>();
        if (item.active && line && line->WeaponId() == id) {
            return *line;
        }
    }
    throw std::runtime_error("no line shows gun " + std::to_string(id));
}

std::string Text(const game::ShopItem& line, const std::string& path)
{
    const engine::Text* text =
        line.transform().Find(path)->gameObject().GetComponent<engine::Text>().TryGet();
    return GunWorld::Shown(text) ? text->text() : "(hidden)";
}

std::string Sprite(const game::ShopItem& line, const std::string& path)
{
    const engine::Image* image =
        line.transform().Find(path)->gameObject().GetComponent<engine::Image>().TryGet();
    return GunWorld::Shown(image) && image->sprite() ? image->sprite()->Name() : "(hidden)";
}

std::string Coins(const game::Decimal& amount)
{
    return game::ExtendTool::GetFormatCoin(amount, 1);
}

// The shop opened from the board's shop button, guns 1..10 unlocked: 1..5 for coins, 6..8 for diamonds,
// 9 and 10 shown only, 11.. not revealed; the board starts empty, so no income moves the coins.
class ShopViewTest : public testing::Test
{
protected:
    void SetUp() override { m_Shop = &m_World.OpenFromBoard<game::ShopView>("btnShop"); }

    game::ShopItem& LineOf(int id) { return Line(m_World, *m_Shop, id); }
    void Buy(int id)
    {
        game::ShopItem& line = LineOf(id);
        ASSERT_TRUE(line.BuyButton()->Interactable());
        m_World.Press(*line.BuyButton());
    }

    GunWorld m_World{10, {0}};
    game::ShopView* m_Shop = nullptr;
};

TEST_F(ShopViewTest, EveryGunIsListedAsTheShopOffersIt)
{
    EXPECT_EQ(m_Shop->List()->numItems(), 40);
    struct Case
    {
        int m_Id;
        bool m_Known;
        std::string m_Price;
        std::string m_PriceIcon;
        std::string m_Button;
        bool m_ForSale;
    };
    const Case cases[] = {
        {1, true, Coins(GunWorld::Gun(1).Buy_Gold()), "coin", "button_green", true},
        {5, true, Coins(GunWorld::Gun(5).Buy_Gold()), "coin", "button_green", true},
        {6, true, std::to_string(GunWorld::Gun(6).Buy_Diamond()), "diamond", "button_purple", true},
        {9, true, "(hidden)", "(hidden)", "button_gray", false},
        {11, false, "(hidden)", "(hidden)", "button_gray", false},
        {40, false, "(hidden)", "(hidden)", "button_gray", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Id);
        game::ShopItem& line = LineOf(c.m_Id);
        EXPECT_EQ(Text(line, "txtWeaponName"), c.m_Known ? GunWorld::Gun(c.m_Id).WeaponName() : "???");
        EXPECT_EQ(Text(line, "Level/txtWeaponLevel"),
                  "LV. " + std::to_string(GunWorld::Gun(c.m_Id).Weaponlevel()));
        EXPECT_EQ(Text(line, "btnBuy/txtPrice"), c.m_Price);
        EXPECT_EQ(Sprite(line, "btnBuy/imgPrice"), c.m_PriceIcon);
        EXPECT_EQ(Sprite(line, "btnBuy"), c.m_Button);
        EXPECT_EQ(Text(line, "btnBuy/txtNotForSale") != "(hidden)", !c.m_ForSale);
        EXPECT_EQ(line.BuyButton()->Interactable(), c.m_ForSale);
        EXPECT_EQ(GunWorld::Shown(line.transform()
                                      .Find("PicBg/imgLocked")
                                      ->gameObject()
                                      .GetComponent<engine::Image>()
                                      .TryGet()),
                  !c.m_ForSale);
        ASSERT_NE(line.Picture(), nullptr);
        EXPECT_TRUE(GunWorld::Shown(line.Picture()));
        // An unknown gun is a black silhouette.
        EXPECT_EQ(line.Picture()->color() == engine::Color::Black(), !c.m_Known);
    }
}

// With the gun pictures made (blank tiles here), a gun not yet revealed shows its type's gun shape in black,
// a silhouette, in the shop and in the gun list; the tile in black would be a plain black square.
TEST(GunWindowPictures, AGunNotYetRevealedIsItsTypesGunShapeInBlack)
{
    GunWorld world{2, {0}};
    game::GunPictures::Start("");
    struct Forget
    {
        ~Forget()
        {
            game::GunPictures::Reset();
            engine::SpriteAtlas::RemoveAdded();
        }
    } forget;
    const auto shape = [](int id) {
        return game::WeaponTypeBadge(GunWorld::Gun(id).WeaponType());
    };
    const auto tile = [](int id) {
        return game::WeaponPicture(id, GunWorld::Gun(id).WeaponType());
    };
    ASSERT_NE(tile(3), shape(3));
    auto& shop = world.OpenFromBoard<game::ShopView>("btnShop");
    EXPECT_EQ(Line(world, shop, 1).Picture()->sprite(), tile(1));
    EXPECT_EQ(Line(world, shop, 3).Picture()->sprite(), shape(3));
    shop.Close();
    world.Test().RunFrames(2);
    auto& guns = world.OpenFromBoard<game::WeaponView>("btnSelectWeapon");
    int seen = 0;
    for (const game::ItemInfo& item : guns.List()->VirtualItems()) {
        const auto* gun = item.transform->gameObject().GetComponent<game::DragItemComponent>().TryGet();
        if (item.active && item.actualIndex < 3) {
            const int id = item.actualIndex + 1;
            EXPECT_EQ(gun->Img()->sprite(), id <= 2 ? tile(id) : shape(id)) << id;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(ShopViewTest, ACoinPurchaseLandsOnAnEmptySlotAndRaisesThePriceTenfoldThenAHundredfold)
{
    game::PlayerModel::Instance().SetGold(game::Decimal::MaxValue() / game::Decimal(4));
    const game::Decimal base = GunWorld::Gun(2).Buy_Gold();
    // Bought for its base price, then ten times that, then a further hundred times.
    const game::Decimal prices[] = {base, base * game::Decimal(10), base * game::Decimal(1000)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The guns bought earn on the board: the spend is checked at the press itself.
        engine::Button& buy = *LineOf(2).BuyButton();
        const game::Decimal gold = game::PlayerModel::Instance().Gold();
        buy.Press();
        EXPECT_EQ(game::PlayerModel::Instance().Gold(), gold - prices[i]);
        m_World.Test().RunFor(0.25);
        EXPECT_EQ(GunWorld::OnBoard(2), i + 1);
        const game::Decimal next = i < 2 ? prices[i + 1] : base * game::Decimal(1000000);
        EXPECT_EQ(GunWorld::Gun(2).Buy_Gold(), next);
        EXPECT_EQ(Text(LineOf(2), "btnBuy/txtPrice"), Coins(next));
    }
    EXPECT_EQ(m_World.Bought(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(GunWorld::Gun(2).Buy_Time_ByGold(), 3);
    EXPECT_TRUE(m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog).empty());
    EXPECT_TRUE(game::SDKMgr::ShownToasts().empty());
}

TEST_F(ShopViewTest, APricePastTheMoneyRangeStaysAtTheLargestAmount)
{
    game::Weapon& gun = game::WeaponModel::Instance().GetWeaponById(1);
    gun.SetBuy_Gold(game::Decimal::Parse("1000000000000000000000000"));
    gun.SetBuy_Time_ByGold(4);
    game::PlayerModel::Instance().SetGold(game::Decimal::MaxValue());
    m_Shop->List()->RefreshList();
    Buy(1);
    EXPECT_EQ(m_World.Bought(), std::vector<int>{1});
    EXPECT_EQ(gun.Buy_Gold(), game::Decimal::MaxValue());
    EXPECT_EQ(Text(LineOf(1), "btnBuy/txtPrice"), Coins(game::Decimal::MaxValue()));
}

TEST_F(ShopViewTest, ADiamondPurchaseIsLoggedLandsOnTheBoardAndTheNextOneCostsMore)
{
    game::PlayerModel::Instance().SetDiamond(1000);
    const game::Weapon& gun = GunWorld::Gun(7);
    const int price = gun.Buy_Diamond();
    Buy(7);
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 1000 - price);
    EXPECT_EQ(m_World.Bought(), std::vector<int>{7});
    EXPECT_EQ(GunWorld::OnBoard(7), 1);
    const auto logs = m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, 2);
    EXPECT_EQ(logs[0].sourceId, 4);
    EXPECT_EQ(logs[0].diamondNum, price);
    EXPECT_EQ(gun.Buy_Diamond(), price + gun.Buy_Add_Diamond());
    EXPECT_EQ(Text(LineOf(7), "btnBuy/txtPrice"), std::to_string(price + gun.Buy_Add_Diamond()));
}

TEST(ShopViewRefusals, RefusedPurchasesTakeNothingAndSayWhy)
{
    struct Case
    {
        const char* m_What;
        int m_Id;
        bool m_FullBoard;
        bool m_FewCoins;
        int m_Diamonds;
        std::vector<std::string> m_Toasts;
        std::vector<int> m_DiamondShop;
    };
    const Case cases[] = {
        {"a full board", 1, true, false, 1000, {"No more position!"}, {}},
        {"a full board, diamond gun", 6, true, false, 1000, {"No more position!"}, {}},
        {"one coin short", 3, false, true, 1000, {"Not enough coins."}, {}},
        {"too few diamonds opens the diamond shop", 8, false, false, 1, {}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        GunWorld world(10, c.m_FullBoard ? std::vector<std::int32_t>(12, 1) : std::vector<std::int32_t>{1});
        engine::ComponentRegistry::Register<IntProbe>("IntProbe");
        engine::Resources::AddMemoryFile(
            "Resources/UI/IAPView.json",
            R"({"name": "IAPView", "components": [{"type": "RectTransform"}, {"type": "IntProbe"}]})");
        const game::Weapon& gun = GunWorld::Gun(c.m_Id);
        const game::Decimal gold =
            c.m_FewCoins ? gun.Buy_Gold() - game::Decimal(1) : game::Decimal(100000000);
        game::PlayerModel::Instance().SetGold(gold);
        game::PlayerModel::Instance().SetDiamond(c.m_Diamonds);
        const game::Decimal price = gun.Buy_Gold();
        const int diamondPrice = gun.Buy_Diamond();
        const std::vector<std::int32_t> board = board_test::BoardWorld::Ids();
        auto& shop = world.OpenFromBoard<game::ShopView>("btnShop");
        world.Press(*Line(world, shop, c.m_Id).BuyButton());

        EXPECT_EQ(game::SDKMgr::ShownToasts(), c.m_Toasts);
        EXPECT_TRUE(world.Bought().empty());
        EXPECT_EQ(board_test::BoardWorld::Ids(), board);
        EXPECT_EQ(game::PlayerModel::Instance().Gold(), gold);
        EXPECT_EQ(game::PlayerModel::Instance().Diamond(), c.m_Diamonds);
        EXPECT_EQ(gun.Buy_Gold(), price);
        EXPECT_EQ(gun.Buy_Diamond(), diamondPrice);
        auto* diamondShop = dynamic_cast<IntProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
        EXPECT_EQ(diamondShop ? diamondShop->m_Shown : std::vector<int>{}, c.m_DiamondShop);
    }
}

TEST_F(ShopViewTest, NoBoardNoSaleAndShownOnlyGunsCannotBeBought)
{
    game::PlayerModel::Instance().SetGold(game::Decimal(100000000));
    m_Shop->Buy(9, LineOf(9));
    EXPECT_TRUE(m_World.Bought().empty());
    game::GameManager::Instance().m_IdleWeaponView = {};
    Buy(1);
    EXPECT_EQ(game::SDKMgr::ShownToasts(), std::vector<std::string>{"No more position!"});
    EXPECT_TRUE(m_World.Bought().empty());
    EXPECT_EQ(game::PlayerModel::Instance().Gold(), game::Decimal(100000000));
}

TEST_F(ShopViewTest, BackButtonAndBackKeyClose)
{
    m_World.Press(GunWorld::ButtonAt(*m_Shop, "btnBack"));
    EXPECT_TRUE(m_World.Windows().empty() || m_World.Windows().back() != "ShopView");
    auto& again = m_World.OpenFromBoard<game::ShopView>("btnShop");
    EXPECT_EQ(m_World.Windows().back(), "ShopView");
    m_World.PressBack();
    EXPECT_NE(game::UIMgr::Instance().TopWindow().TryGet(), &again);
}

} // namespace
