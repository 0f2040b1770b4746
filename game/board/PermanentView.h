#pragma once

#include "game/core/Decimal.h"
#include "game/ui/UIBase.h"

#include <memory>

namespace engine {
class Button;
class Prefab;
class Image;
class Text;
} // namespace engine

namespace game {

class EventPayload;

// The main menu's top bar: the player's coins (shortened with their unit), income per second, diamonds and
// stamina with the countdown to the next stamina point when none is left, and the coin burst when coins are
// won. The merge board takes its buttons and labels through its Show and keeps them current.
class PermanentView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "PermanentView";

    PermanentView() = default;

    static void Reflect(engine::TypeBuilder<PermanentView>& builder);

    // Writes the player's current coins, diamonds and stamina.
    void Refresh();

    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::Button> btnStamina;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtAddGold;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtStamina;
    engine::Ref<engine::Text> txtStaminaTime;
    engine::Ref<engine::Image> imgCoins;
    // Where a sold gun's coin burst starts.
    engine::Ref<engine::Transform> POS;
    std::shared_ptr<const engine::Prefab> m_CoinAni;
    // The purchase / stamina window may be opened from the bar.
    bool m_IAPViewOPEN = true;
    bool m_StaminaViewOPEN = true;
    bool cantClick = false;

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

private:
    void ShowCoinsAni(EventPayload* payload);
    void ShowGold(const Decimal& gold);
    void ShowDiamond();
    void ShowStamina();
};

} // namespace game
