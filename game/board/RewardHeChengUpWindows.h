#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/RewardWindows.h"

#include <functional>

namespace game {

// The merge-up offer ("RewardHeChengUpWindows"): a merge that could go two levels further for a video. A
// watched video turns the offer into an OK button that runs the upgrade; "no thanks" declines. Either way
// the game manager's pacing of the next offer is set: five merges and 60 s after a taken one, two merges and
// 180 s after a declined one.
class RewardHeChengUpWindows final : public RewardWindows
{
public:
    static constexpr const char* kWindowName = "RewardHeChengUpWindows";
    static constexpr float kCloseDelay = 1.5f;

    static void Reflect(engine::TypeBuilder<RewardHeChengUpWindows>& builder);

    // `arg` is UIArg::Any(HeChengUpArgs).
    void Show(const UIArg& arg = {}) override;
    void OnPhoneClickBack() override {}

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;
    void Grant() override;

private:
    void NoThanks();
    static void Pace(int32_t merges, float cooldown);

    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::GameObject> Selected;
    engine::Ref<engine::GameObject> OK;
    engine::Ref<engine::Image> imgCurrentWeapon;
    engine::Ref<engine::Image> imgNextWeapon;
    engine::Ref<engine::Image> imgNextWeapon2;
    engine::Ref<engine::Text> txtCurrentWeapon;
    engine::Ref<engine::Text> txtNextWeapon;
    engine::Ref<engine::Text> txtNextWeapon2;
    std::function<void()> action;
    float m_CloseShownAt = -1.0f;
};

} // namespace game
