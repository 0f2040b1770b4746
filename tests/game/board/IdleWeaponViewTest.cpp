#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/battle/PoolManager.h"
#include "game/board/AddGoldAnimation.h"
#include "game/board/BlinkAnimation.h"
#include "game/board/BoardTestSupport.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/WindowArgs.h"
#include "game/model/ExtendTool.h"
#include "game/model/StoredValues.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/UIMgr.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using board_test::BoardWorld;
using game::BlinkAnimation;
using game::Decimal;
using game::PlayerModel;
using game::WeaponModel;
using ::testing::ElementsAre;

Decimal PerSecond(std::int32_t id)
{
    return WeaponModel::Instance().GetWeaponById(id).Output_Gold_Second();
}

std::vector<std::string> Toasts()
{
    return game::SDKMgr::ShownToasts();
}

TEST(IdleWeaponView, FirstLessonBuyFillsSlotOneThenTheDragMergesIntoGunTwoAndAnnouncesIt)
{
    BoardWorld board({}, false);
    std::vector<std::pair<int, int>> announced;
    int reported = 0;
    game::Dispatcher& bus = game::Dispatcher::Instance();
    bus.AddObserver(game::ObserverOwner(&announced), "ShowNewWeaponWindow", [&](game::EventPayload* p) {
        auto& args = game::PayloadCast<game::NewWeaponArgs>(p);
        announced.emplace_back(args.m_From_WeaponID, args.m_To_WeaponID);
    });
    bus.AddObserver(game::ObserverOwner(&announced), "GunLevel", [&](game::EventPayload* p) {
        reported = game::PayloadCast<game::GunLevelArgs>(p).weaponLevel;
    });
    board.Load();
    // The pointing copy lies over the buy button; a tap at the button's place buys through it.
    ASSERT_TRUE(BoardWorld::Board().PointingCopy());
    const Decimal price = WeaponModel::Instance().BuyGold();
    board.World().Press("GuideHeCheng/btnBuyWeapon");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(PlayerModel::Instance().Gold(), Decimal(1000) - price);
    EXPECT_GT(WeaponModel::Instance().BuyGold(), price);
    EXPECT_TRUE(PlayerModel::Instance().GuideHechengBtn());
    EXPECT_FALSE(BoardWorld::Board().PointingCopy());

    board.Drag("IdleWeapon0", "IdleWeapon1");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(announced, ElementsAre(std::make_pair(1, 2)));
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(WeaponModel::Instance().GetUnlockedMaxWeapon(), 2);
    EXPECT_EQ(WeaponModel::Instance().CurrentWeaponID(), 2);
    EXPECT_EQ(BoardWorld::Board().Earnings(), PerSecond(2));
    EXPECT_TRUE(PlayerModel::Instance().GuideHecheng());
    // The play step points at the play button.
    EXPECT_TRUE(BoardWorld::Board().PointingCopy());
    bus.RemoveObserver(game::ObserverOwner(&announced), "ShowNewWeaponWindow");
    bus.RemoveObserver(game::ObserverOwner(&announced), "GunLevel");
}

TEST(IdleWeaponView, TheFirstLessonsBuyNeverBuysOverAGunStandingInSlotOne)
{
    // The starting gun was moved into slot 1 while the lesson was up.
    BoardWorld board({0, 1}, false);
    board.Load();
    board.World().Press("GuideHeCheng/btnBuyWeapon");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

// The order the canvas draws `root`'s subtree in: parents before children, siblings in their order.
void DrawOrder(engine::Transform& root, std::vector<engine::Transform*>& out)
{
    out.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i) {
        DrawOrder(root.GetChild(i), out);
    }
}

// The merge lessons' moving hand is drawn over both lit slots, also over the one it moves onto.
TEST(IdleWeaponView, TheLessonHandIsDrawnOverTheSlotsItMovesBetween)
{
    BoardWorld board({}, false);
    board.Load();
    board.World().Press("GuideHeCheng/btnBuyWeapon");
    const engine::Ref<engine::GameObject> hand = BoardWorld::Board().MovingHand();
    ASSERT_TRUE(hand);
    std::vector<engine::Transform*> order;
    DrawOrder(BoardWorld::Board().transform().Root(), order);
    const auto handAt = std::find(order.begin(), order.end(), &hand->transform());
    ASSERT_NE(handAt, order.end());
    for (int slot : {0, 1}) {
        engine::Transform& lit = BoardWorld::Slot(slot).transform();
        const auto drawnAfter = std::find_if(
            handAt, order.end(), [&](engine::Transform* t) { return t == &lit || t->IsChildOf(lit); });
        EXPECT_EQ(drawnAfter, order.end()) << "slot " << slot << " covers the hand";
    }
}

TEST(IdleWeaponView, DropsMoveSwapOrRestoreAndGunsCarryTheirTimers)
{
    struct Case
    {
        const char* what;
        std::string to;
        std::vector<std::int32_t> ids;
    };
    const std::vector<Case> cases = {
        {"empty slot: a move", "IdleWeapon5", {0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"another gun: a swap", "IdleWeapon1", {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"its own slot", "IdleWeapon0", {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a button that is no slot", "btnSet", {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        BoardWorld board({1, 3});
        engine::PlayerPrefs::SetFloat("TIME0", 0.25f);
        engine::PlayerPrefs::SetFloat("TIME1", 0.75f);
        board.Load();
        const float timer0 = BoardWorld::Slot(0).Timer();
        const float timer1 = BoardWorld::Slot(1).Timer();
        board.Drag("IdleWeapon0", c.to, 0.0);
        EXPECT_EQ(BoardWorld::Ids(), c.ids) << c.what;
        for (int i = 0; i < 12; ++i) {
            if (c.ids[static_cast<std::size_t>(i)] == 1) {
                EXPECT_NEAR(BoardWorld::Slot(i).Timer(), timer0, 0.2f) << c.what << ": gun 1 keeps its timer";
            }
            if (c.ids[static_cast<std::size_t>(i)] == 3) {
                EXPECT_NEAR(BoardWorld::Slot(i).Timer(), timer1, 0.2f) << c.what << ": gun 3 keeps its timer";
            }
        }
        EXPECT_EQ(BoardWorld::Board().Earnings(), PerSecond(3) + PerSecond(1) / Decimal(2)) << c.what;
        EXPECT_EQ(BoardWorld::Slot(0).WeaponIcon()->color().A, 1.0f)
            << c.what << ": the picture is opaque again";
    }
}

// The finger is quicker than the merge animation: what comes next finds the merged gun on its slot.
TEST(IdleWeaponView, ADropOrABuyDuringAMergeAnimationFindsTheMergedGunInPlace)
{
    struct Case
    {
        const char* what;
        std::vector<std::int32_t> ids;
        std::string from;
        std::string to;
        std::vector<std::int32_t> after;
    };
    const std::vector<Case> cases = {
        {"a second merge", {1, 1, 2, 2}, "IdleWeapon2", "IdleWeapon3", {0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a gun dropped on the merging slot",
         {1, 1, 3},
         "IdleWeapon2",
         "IdleWeapon1",
         {0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a purchase", {1, 1, 2}, "", "btnBuyWeapon", {2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        BoardWorld board(c.ids);
        PlayerModel::Instance().SetGold(Decimal(100000));
        board.Load();
        const bool purchase = c.from.empty();
        board.Drag(purchase ? "IdleWeapon1" : "IdleWeapon0", purchase ? "IdleWeapon0" : "IdleWeapon1", 0.0);
        ASSERT_TRUE(BlinkAnimation::Instance() && BlinkAnimation::Instance()->Playing()) << c.what;
        if (purchase) {
            board.World().Press(c.to);
            board.Test().RunFor(0.5);
        } else {
            board.Drag(c.from, c.to);
        }
        EXPECT_EQ(BoardWorld::Ids(), c.after) << c.what;
        std::int32_t shown = 0;
        for (int i = 0; i < 12; ++i) {
            shown += BoardWorld::Slot(i).IsParkWeapon() ? 1 : 0;
        }
        EXPECT_EQ(shown, static_cast<std::int32_t>(std::count_if(c.after.begin(), c.after.end(),
                                                                 [](std::int32_t id) { return id != 0; })))
            << c.what << ": every stored gun stands on its slot";
    }
}

// The offer opens among the other windows, where a finger can reach it: the video, then OK, lifts the merged
// gun two more levels.
TEST(IdleWeaponView, AMergeFarBelowTheBestGunOffersTheMergeUpOnScreen)
{
    BoardWorld board({9, 1, 1, 5, 4, 3, 2});
    PlayerModel::Instance().SetFristUpHeCheng(true);
    board.Load();
    board.Drag("IdleWeapon1", "IdleWeapon2");
    ASSERT_EQ(game::UIMgr::Instance().WindowNames().back(), "RewardHeChengUpWindows");
    for (const char* button :
         {"RewardHeChengUpWindows/Panel/Selected/btnReward", "RewardHeChengUpWindows/Panel/OK/btnOK"}) {
        const glm::vec2 at = BoardWorld::WindowPoint(button);
        board.Pointer(engine::PointerAction::Down, at);
        board.Pointer(engine::PointerAction::Up, at);
        board.Test().RunFor(0.5);
    }
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(9, 0, 4, 5, 4, 3, 2, 0, 0, 0, 0, 0));
    EXPECT_EQ(PlayerModel::Instance().HeChengUpNum(), 1);
}

TEST(IdleWeaponView, TrashCanSellsOrRefusesWithItsThreeMessages)
{
    struct Case
    {
        const char* what;
        std::vector<std::int32_t> ids;
        std::string from;
        std::string to;
        std::string toast;
        bool sold;
    };
    const std::vector<Case> cases = {
        {"five guns", {1, 1, 2, 2, 3}, "IdleWeapon0", "btnDelete", "No fewer than five guns.", false},
        {"the only highest gun",
         {1, 1, 2, 2, 3, 1},
         "IdleWeapon4",
         "btnDelete",
         "Can not sell the highest gun. ",
         false},
        {"a copy of the highest gun", {1, 3, 2, 2, 3, 1}, "IdleWeapon4", "btnDelete", "", true},
        {"a low gun", {1, 1, 2, 2, 3, 1}, "IdleWeapon0", "btnDelete", "", true},
    };
    for (const Case& c : cases) {
        BoardWorld board(c.ids);
        board.Load();
        const Decimal gold = PlayerModel::Instance().Gold();
        const int from = std::stoi(c.from.substr(10));
        const std::int32_t id = c.ids[static_cast<std::size_t>(from)];
        // Frames without an income tick: the board pays its first second one second after it started.
        board.Drag(c.from, c.to, 0.0);
        if (c.sold) {
            EXPECT_EQ(BoardWorld::Ids()[static_cast<std::size_t>(from)], 0) << c.what;
            EXPECT_EQ(PlayerModel::Instance().Gold(),
                      gold + WeaponModel::Instance().GetWeaponById(id).Sell_Gold())
                << c.what;
            EXPECT_TRUE(Toasts().empty()) << c.what;
        } else {
            EXPECT_EQ(BoardWorld::Ids()[static_cast<std::size_t>(from)], id) << c.what;
            EXPECT_EQ(PlayerModel::Instance().Gold(), gold) << c.what;
            EXPECT_THAT(Toasts(), ElementsAre(c.toast)) << c.what;
        }
    }
}

TEST(IdleWeaponView, MergingTheLastGunOfTheCatalogueIsRefused)
{
    BoardWorld board;
    const std::int32_t last = WeaponModel::Instance().WeaponCount();
    board.SetIds({last, last});
    board.Load();
    board.Drag("IdleWeapon0", "IdleWeapon1");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(last, last, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(Toasts(), ElementsAre("Reached max level."));
}

TEST(IdleWeaponView, IncomeIsPaidOnceASecondAndMultipliedByTheBoost)
{
    for (const std::int32_t multiplier : {1, 6}) {
        BoardWorld board({5, 5, 3});
        if (multiplier > 1) {
            PlayerModel::Instance().SetAcceleratedTime(100);
            PlayerModel::Instance().SetAcceleratedRewardNun(multiplier);
        }
        board.Load();
        const Decimal perSecond = PerSecond(5) + (PerSecond(5) + PerSecond(3)) / Decimal(2);
        EXPECT_EQ(BoardWorld::Board().Earnings(), perSecond);
        EXPECT_EQ(game::GameManager::Instance().glod_second, perSecond);
        const Decimal start = PlayerModel::Instance().Gold();
        board.Test().RunFor(3.1);
        EXPECT_EQ(PlayerModel::Instance().Gold(), start + perSecond * Decimal(3 * multiplier)) << multiplier;
        EXPECT_EQ(PlayerModel::Instance().Out_Gold,
                  game::ExtendTool::GetFormatCoin(perSecond * Decimal(multiplier), 1) + "/s");
    }
}

TEST(IdleWeaponView, SlotsPopEverySecondTickAndTheBoostShortensTheTicks)
{
    // Gun 1 ticks every 2 s: a pop every 4 s plainly, every 4/6 s with the multiplier 6.
    for (const auto& [multiplier, pops] : {std::pair{1, 2}, std::pair{6, 12}}) {
        BoardWorld board({1});
        PlayerModel::Instance().SetAcceleratedTime(multiplier > 1 ? 100 : 0);
        PlayerModel::Instance().SetAcceleratedRewardNun(multiplier);
        board.Load();
        int shown = 0;
        game::Dispatcher::Instance().AddObserver(game::ObserverOwner(&shown), "UpdateGold",
                                                 [&](game::EventPayload*) { ++shown; });
        board.Test().RunFor(8.05);
        EXPECT_EQ(shown, pops) << "multiplier " << multiplier;
        game::Dispatcher::Instance().RemoveObserver(game::ObserverOwner(&shown), "UpdateGold");
    }
}

// The "$" labels are made with the board, under the one parent they pop in, and a full board's ticks reuse
// them instead of making more while the game runs.
TEST(IdleWeaponView, GoldLabelsAreMadeWithTheBoardAndReusedByTheTicks)
{
    BoardWorld board(std::vector<std::int32_t>(12, 1));
    board.Load();
    const game::ObjectPool* pool =
        game::PoolManager::Instance().FindPool(game::IdleWeaponView::kGoldLabelPool);
    ASSERT_NE(pool, nullptr);
    auto labels = [pool] {
        std::vector<engine::GameObject*> live;
        for (const engine::Ref<engine::GameObject>& label : pool->PrefabList()) {
            if (engine::GameObject* object = label.TryGet(); object && !object->IsDestroyRequested()) {
                live.push_back(object);
            }
        }
        return live;
    };
    const std::vector<engine::GameObject*> made = labels();
    ASSERT_EQ(std::ssize(made), game::IdleWeaponView::kWarmGoldLabels);
    for (engine::GameObject* label : made) {
        EXPECT_FALSE(label->ActiveSelf());
        EXPECT_TRUE(label->GetComponent<game::AddGoldAnimation>());
        EXPECT_EQ(label->transform().Parent().TryGet(), made.front()->transform().Parent().TryGet());
    }
    ASSERT_TRUE(made.front()->transform().Parent());
    int mostShown = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        board.Test().RunFrames(1);
        const auto now = labels();
        const auto shown =
            std::count_if(now.begin(), now.end(), [](auto* label) { return label->ActiveSelf(); });
        mostShown = std::max(mostShown, static_cast<int>(shown));
    }
    EXPECT_GT(mostShown, 1);
    EXPECT_EQ(labels(), made);
}

TEST(IdleWeaponView, AStoredTimerAboveTheIntervalTicksOnceAFrameUntilBelowIt)
{
    BoardWorld board({1});
    engine::PlayerPrefs::SetFloat("TIME0", 7.0f); // three and a half intervals of 2 s
    board.Load();
    board.Test().RunFrames(3);
    EXPECT_LT(BoardWorld::Slot(0).Timer(), BoardWorld::Slot(0).GoldInterval());
    EXPECT_GT(BoardWorld::Slot(0).Timer(), 0.9f);
}

} // namespace

namespace {

void HeldGunOverTheTrashCan(glm::ivec2 screen);

// On the portrait screen and on a window wide enough for the canvas to match its height.
TEST(IdleWeaponView, TheTrashCanOpensUnderAHeldGunAndTheGhostFollowsTheFinger)
{
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(900, 1000)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        HeldGunOverTheTrashCan(screen);
    }
}

void HeldGunOverTheTrashCan(glm::ivec2 screen)
{
    BoardWorld board({1, 1, 2, 2, 3, 1});
    engine::Screen::SetSize(screen.x, screen.y);
    board.Load();
    const glm::vec2 from = BoardWorld::WindowPoint("IdleWeapon0");
    const glm::vec2 trash = BoardWorld::WindowPoint("btnDelete");
    // Its rest point is on screen on the wide window: the ghost shows only during a drag.
    EXPECT_FALSE(engine::GameObject::Find("imgDragWeaponIcon")) << "no ghost before a drag";
    board.Pointer(engine::PointerAction::Down, from);
    engine::Ref<engine::GameObject> mask = engine::GameObject::Find("IdleWeaponView/m_Mask");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->ActiveSelf()) << "the mask is up while a gun is held";
    for (int i = 1; i <= 6; ++i) {
        board.Pointer(engine::PointerAction::Move, from + (trash - from) * (static_cast<float>(i) / 6.0f));
    }
    board.Test().RunFrames(2);
    EXPECT_TRUE(BoardWorld::Slot(1).HintShown()) << "the other gun 1 is hinted";
    EXPECT_FALSE(BoardWorld::Slot(2).HintShown());
    engine::Ref<engine::GameObject> glow = engine::GameObject::Find("btnDelete/Glow");
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->ActiveInHierarchy()) << "the trash can is open";
    engine::Ref<engine::GameObject> ghost = engine::GameObject::Find("imgDragWeaponIcon");
    ASSERT_TRUE(ghost);
    EXPECT_LT(glm::distance(*engine::UiLocator::Locate(*ghost),
                            *engine::UiLocator::Locate(*engine::GameObject::Find("btnDelete"))),
              30.0f);
    board.Pointer(engine::PointerAction::Move, from);
    board.Test().RunFrames(2);
    EXPECT_FALSE(glow->ActiveInHierarchy()) << "closed again when the gun leaves it";
    board.Pointer(engine::PointerAction::Up, from);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(ghost->ActiveSelf()) << "no ghost after the drop";
    EXPECT_FALSE(BoardWorld::Slot(1).HintShown());
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(1, 1, 2, 2, 3, 1, 0, 0, 0, 0, 0, 0));
}

} // namespace
