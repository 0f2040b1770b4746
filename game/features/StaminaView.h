#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

// The stamina window ("StaminaView"): stamina for a rewarded video, up to five a day, each worth more than
// the one before, or 10 stamina for 80 diamonds. Opened from the top bar's stamina counter and when stamina
// is short for a level.
class StaminaView final : public UIBase
{
public:
    static constexpr std::int32_t kVideosPerDay = 5;
    static constexpr std::int32_t kDiamondPrice = 80;
    static constexpr std::int32_t kDiamondStamina = 10;

    static void Reflect(engine::TypeBuilder<StaminaView>& b);

    // The stamina the next video gives after `watched` videos today: 2, 3, 4, 5, 12; 0 once five are watched.
    static std::int32_t VideoStamina(std::int32_t watched);

    // The rewarded video's answer (placement, callback type, rewarded).
    void OnReward(const std::optional<std::string>& placementName, std::int32_t callbackType, bool rewarded);
    // Refreshes the texts, the video button and the five markers from today's count.
    void UpdateShow();

    void ViewOut() override;
    void ViewGoBack() override;
    void OnPhoneClickBack() override { Close(); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

private:
    void OnClickVideo(engine::Transform& button);
    void BuyWithDiamonds();

    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtAddNum;
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Button> btnDiamond;
    std::shared_ptr<const engine::Sprite> black_btn;
    std::shared_ptr<const engine::Sprite> black_ad;
    std::vector<engine::Ref<engine::GameObject>> Grids;
    bool showAni = false;
};

} // namespace game
