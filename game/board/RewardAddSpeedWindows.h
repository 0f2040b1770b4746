#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/RewardWindows.h"

#include <vector>

namespace game {

// The speed boost window ("Window_AddSpeed"): five boosts a day for a video or ten diamonds each, a mark per
// boost taken today, the day's bonus of three guns once all five are taken, and the boost time left.
class RewardAddSpeedWindows final : public RewardWindows
{
public:
    static constexpr const char* kWindowName = "Window_AddSpeed";
    static constexpr int32_t kBoostsADay = 5;
    static constexpr int32_t kDiamondPrice = 10;

    static void Reflect(engine::TypeBuilder<RewardAddSpeedWindows>& builder);

    void Refresh();
    // The video's answer for this window's own reward button.
    void OnSpeedVideo(int32_t callbackType, bool rewarded);

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;
    void BeforOnDestroy() override;
    void OnClickReward() override;

private:
    void Boost();
    void OnClickDiamond();
    void OnClickCliam();

    engine::Ref<engine::Button> btnCliam;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::GameObject> imgNoReward;
    engine::Ref<engine::GameObject> imgRewarded;
    engine::Ref<engine::GameObject> imgDesBg;
    engine::Ref<engine::Text> txtAcceleratedTime;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtOK;
    std::vector<engine::Ref<engine::GameObject>> tran_Nums;
    bool m_ShowAcceleratedTime = false;
};

} // namespace game
