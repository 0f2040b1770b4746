#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// What a reward window grants; its resource fixes the type.
enum class RewardWindowType : int32_t
{
    AddSpeed = 0,
    GiftBox = 1,
    Offline = 2,
    AddStamina = 3,
    AddGold = 4,
    HeChengUp = 5,
    TryUseWeapon = 6,
    LoginReward = 7,
};

// The base of the windows that sell a bonus for a rewarded video (or a social login): the type from the
// resource, its ad placement and funnel code, the close and reward buttons, the login-gift button of the
// supply window, the grant when a video was watched to the end (never on a start or a failure), and the
// close callback that runs when the window goes.
class RewardWindows : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<RewardWindows>& builder);

    RewardWindowType Type() const { return m_RewardWindowType; }
    const std::string& PlacementName() const { return placementName; }
    // The placement and the "VideoLog" code of a type ("" and 0 for the types without a video code).
    static const char* PlacementOf(RewardWindowType type);
    static int32_t VideoCodeOf(RewardWindowType type);

    // The rewarded video's answer: type 3 with the flag grants, type 1 (started) is logged.
    void OnReward(const std::optional<std::string>& placement, int32_t callbackType, bool rewarded);

    void ViewOut() override;
    void ViewGoBack() override;
    void OnPhoneClickBack() override { Close(); }

    // Runs when the window is destroyed (may be empty).
    std::function<void()> m_CloseAction;

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

    // The grant of a watched video; subclasses add theirs.
    virtual void Grant();
    // The reward button's action after its press animation.
    virtual void OnClickReward();
    void ShowRewardedVideo();
    void RefreshRewardButtons();
    static void VideoLog(int32_t showType, int32_t obj);

    RewardWindowType m_RewardWindowType = RewardWindowType::AddSpeed;
    std::string placementName;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Button> btnRewardLogin;

private:
    void OnLoginGift();
    void OnLoginReward();
    void GiveSupplyPackage();
};

} // namespace game
