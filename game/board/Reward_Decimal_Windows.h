#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/RewardWindows.h"
#include "game/core/Decimal.h"

namespace game {

// A coin amount for a video: of type AddGold it pays the amount when the video was watched; of type Offline
// it pays the amount when it goes, tripled by a watched video.
class Reward_Decimal_Windows final : public RewardWindows
{
public:
    static void Reflect(engine::TypeBuilder<Reward_Decimal_Windows>& builder);

    // `arg` is the amount, UIArg::Any of a Decimal.
    void Show(const UIArg& arg = {}) override;
    const Decimal& Amount() const { return goldNum; }

protected:
    void Grant() override;
    void BeforOnDestroy() override;

private:
    engine::Ref<engine::Text> txtNum;
    Decimal goldNum;
};

} // namespace game
