#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/RewardWindows.h"

namespace game {

// The gun trial offer of a level: play it again with a stronger gun for a video. It pauses the game while it
// is open, shows its close button after 1.5 real seconds, and a watched video restarts the level with the
// trial gun.
class Reward_TryUse_Windows final : public RewardWindows
{
public:
    static constexpr float kCloseDelay = 1.5f;

    static void Reflect(engine::TypeBuilder<Reward_TryUse_Windows>& builder);

    // `arg` is a TryGunArgs payload.
    void Show(const UIArg& arg = {}) override;
    void OnPhoneClickBack() override {}

    int32_t TryId() const { return tryid; }

protected:
    void OnStart() override;
    void Update() override;
    void Grant() override;
    void BeforOnDestroy() override;

private:
    engine::Ref<engine::Text> txtWeaponDes;
    engine::Ref<engine::Image> imgWeapon;
    int32_t tryid = 0;
    bool activeClose = false;
    float time = 0.0f;
};

} // namespace game
