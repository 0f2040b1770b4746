#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/WeaponStats.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace game {

// The window that celebrates a merge which made a new highest gun: the two merged guns fly together and
// become the new one, then its name and stats are shown with an offer of five diamonds for a rewarded
// video. Its close callback (the board's supply-box lesson) runs when it goes.
class NewWeaponWindow final : public UIBase
{
public:
    static constexpr const char* kWindowName = "NewWeaponWindow";
    static constexpr const char* kPlacement = "reward_newlevelgun";
    static constexpr int32_t kVideoCode = 12;
    static constexpr int32_t kRewardDiamonds = 5;
    static constexpr float kFlySeconds = 2.0f;

    static void Reflect(engine::TypeBuilder<NewWeaponWindow>& builder);

    // `arg` is a NewWeaponArgs payload.
    void Show(const UIArg& arg = {}) override;
    void ViewOut() override;
    void ViewGoBack() override;

    // The rewarded video's answer (callback type 3 with the flag: watched; 1: started).
    void OnVideo(const std::optional<std::string>& placement, int32_t callbackType, bool rewarded);

protected:
    void OnAwake() override;
    void BeforOnDestroy() override;

private:
    void ShowWeapon(int32_t id);
    void OnClickRewardAd();
    engine::Coroutine Merged();

    engine::Ref<engine::GameObject> View;
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::GameObject> Effect_compose02;
    engine::Ref<engine::Image> imgHeWeapon;
    engine::Ref<engine::Image> imgLift;
    engine::Ref<engine::Image> imgRight;
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Image> imgWeaponType;
    engine::Ref<engine::Image> img_m_Damage;
    engine::Ref<engine::Image> img_m_Magazine;
    engine::Ref<engine::Image> img_m_FireRate;
    engine::Ref<engine::Image> img_m_Recoil;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnRewardAd;
    engine::Ref<engine::Text> txtWeaponLevel;
    engine::Ref<engine::Text> txtWeaponName;
    engine::Ref<engine::Text> txtWeaponID;
    engine::Ref<engine::Text> txt_m_Damage;
    engine::Ref<engine::Text> txt_m_Magazine;
    engine::Ref<engine::Text> txt_m_FireRate;
    engine::Ref<engine::Text> txt_m_Recoil;
    std::function<void()> m_CloseAction;
    std::vector<std::shared_ptr<const engine::Sprite>> weaponTypes;
};

} // namespace game
