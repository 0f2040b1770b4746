#pragma once

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class EventPayload;

// The main menu's top bar: the player's coins (shortened with their unit), diamonds and stamina with the
// countdown to the next stamina point when none is left, kept current from the events that change them.
// The merge board takes its buttons and labels through its Show.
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

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

private:
    void ShowGold(EventPayload* payload);
    void ShowDiamond();
    void ShowStamina();
    void ShowRecoverStamina(EventPayload* payload);
};

} // namespace game
