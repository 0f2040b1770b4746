#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/main/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

float Left(const engine::RectTransform& rect)
{
    return rect.GetWorldCorners()[0].x;
}
float Right(const engine::RectTransform& rect)
{
    return rect.GetWorldCorners()[2].x;
}

} // namespace

TEST(OverViewLayout, TheRewardCoinAndAmountAreCentredAsOneGroupForShortAndLongAmounts)
{
    for (const std::int64_t gold : {std::int64_t{10}, std::int64_t{123456789012}}) {
        SCOPED_TRACE(gold);
        scene_test::SceneWorld world;
        world.Load("BattleScene");
        game::OverArgs result;
        result.isWin = true;
        result.gold = gold;
        result.headShot = "0%";
        game::Dispatcher::Instance().Notify("GameOverShowView", result);
        world.Test().RunFrames(2);

        engine::Ref<engine::GameObject> row = engine::GameObject::Find("go_Win/Panel/Reward/Row");
        ASSERT_TRUE(row);
        const engine::RectTransform* rowRect = row->GetComponent<engine::RectTransform>().TryGet();
        const engine::RectTransform* coin =
            row->transform().Find("Coin")->GetComponent<engine::RectTransform>().TryGet();
        engine::Ref<engine::Text> amount = row->transform().Find("Amount")->GetComponent<engine::Text>();
        ASSERT_TRUE(rowRect && coin && amount);
        const engine::RectTransform& amountRect = *amount->rectTransform();

        const float textWidth = amount->PreferredSize().x * amountRect.LossyScale().x;
        ASSERT_GT(textWidth, 0.0f);
        EXPECT_LT(Right(*coin), Left(amountRect));
        const float groupCentre = (Left(*coin) + Left(amountRect) + textWidth) / 2.0f;
        EXPECT_NEAR(groupCentre, (Left(*rowRect) + Right(*rowRect)) / 2.0f, 2.0f);
    }
}
