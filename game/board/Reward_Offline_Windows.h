#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/RewardWindows.h"
#include "game/core/Decimal.h"

namespace game {

// The offline earnings window ("Window_Offline"): the coins the board earned while the game was away, paid
// when the window goes; a watched video or five diamonds triple them first. Its close callback (the rest of
// the opening sequence) runs before the coins are added.
class Reward_Offline_Windows final : public RewardWindows
{
public:
    static constexpr const char* kWindowName = "Window_Offline";
    static constexpr int32_t kDiamondPrice = 5;

    static void Reflect(engine::TypeBuilder<Reward_Offline_Windows>& builder);

    // `arg` is the amount, UIArg::Any of a Decimal.
    void Show(const UIArg& arg = {}) override;
    void ViewOut() override;
    void ViewGoBack() override;

    // What closing pays now.
    const Decimal& Amount() const { return goldNum; }

protected:
    void OnAwake() override;
    void Grant() override;
    void BeforOnDestroy() override;

private:
    void OnClickDiamond();

    engine::Ref<engine::Button> btnDiamond;
    // Takes the plain offer (the same as closing).
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::Text> txtRewardNum;
    Decimal goldNum;
    Decimal goldRewardNum;
};

} // namespace game
