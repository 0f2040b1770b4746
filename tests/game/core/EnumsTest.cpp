#include "game/core/Enums.h"

#include "game/core/EventName.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>

using namespace game;

TEST(Enums, ValuesAreTheOnesSentInReports)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {static_cast<int32_t>(LoginType::OpenApp), 1},
        {static_cast<int32_t>(LoginType::OpenGame), 2},
        {static_cast<int32_t>(LoginType::FirstBoold), 3},
        {static_cast<int32_t>(LoginType::FirstPassLevel), 4},
        {static_cast<int32_t>(LoginType::FirstHeCheng), 5},
        {static_cast<int32_t>(LoginType::FirstShowBox), 6},
        {static_cast<int32_t>(LoginType::CutBack), 7},
        {static_cast<int32_t>(LoginType::FirstClickBox), 8},
        {static_cast<int32_t>(LoginType::FirstClickBoxFree), 9},
        {static_cast<int32_t>(LoginType::FirstDefeatedLevel), 10},
        {static_cast<int32_t>(LoginType::FirstGameTime), 11},
        {static_cast<int32_t>(LoginType::CloseGame), 12},
        {static_cast<int32_t>(LoginType::SelectGiftone), 13},
        {static_cast<int32_t>(LoginType::TaskReward), 14},
        {static_cast<int32_t>(AssetTypes::Diamond), 1},
        {static_cast<int32_t>(AssetTypes::Stamina), 2},
        {static_cast<int32_t>(AssetTypes::Box), 3},
        {static_cast<int32_t>(AssetTypes::Gun), 4},
        {static_cast<int32_t>(AssetTypes::Gift), 5},
        {static_cast<int32_t>(AssetTypes::Gold), 6},
        {static_cast<int32_t>(AssetSource::IAP), 1},
        {static_cast<int32_t>(AssetSource::AD), 2},
        {static_cast<int32_t>(AssetSource::PassLevel), 3},
        {static_cast<int32_t>(AssetSource::Buy), 4},
        {static_cast<int32_t>(AssetAddOrReduce::Add), 1},
        {static_cast<int32_t>(AssetAddOrReduce::Reduce), 2},
        {static_cast<int32_t>(GetPropSource::NoviceGuide), 1},
        {static_cast<int32_t>(GetPropSource::BattleStore), 2},
        {static_cast<int32_t>(GetPropSource::Turntable), 3},
        {static_cast<int32_t>(GetPropSource::Gift), 4},
        {static_cast<int32_t>(GetPropSource::No), 666},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    }
}

#define NAME_CASE(name) std::pair<std::string_view, std::string_view>(EventName::name, #name)

TEST(EventName, EachConstantIsItsOwnName)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        NAME_CASE(UI_ShowOrHideWait),
        NAME_CASE(UI_NetError),
        NAME_CASE(UI_NotNet),
        NAME_CASE(StartTime),
        NAME_CASE(LOGIN),
        NAME_CASE(VideoLog),
        NAME_CASE(PlayLevel),
        NAME_CASE(ShopLog),
        NAME_CASE(UI_RecoverStamina),
        NAME_CASE(UI_ShopBuyWeapon),
        NAME_CASE(UI_UpdateDiamond),
        NAME_CASE(UI_UpdateStamina),
        NAME_CASE(GetProp),
        NAME_CASE(UseProp),
        NAME_CASE(Report),
        NAME_CASE(GunLevel),
        NAME_CASE(ShowInterstital),
        NAME_CASE(DiamondLog),
        NAME_CASE(BuyLog),
        NAME_CASE(SafeBoxLog),
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(value, name);
    }
}
