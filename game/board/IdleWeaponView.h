#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/UIBase.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Sprite;
class Text;
} // namespace engine

namespace game {

class PermanentView;

// The main menu's merge board window: the twelve gun slots, the level label, the play button that spends a
// game's stamina and enters the battle through the loading window, the settings button, and the back key
// that asks whether to quit.
class IdleWeaponView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "IdleWeaponView";
    static constexpr const char* kBattleScene = "BattleScene";
    static constexpr const char* kNoEnergyToast = "More energy required!";

    IdleWeaponView() = default;

    static void Reflect(engine::TypeBuilder<IdleWeaponView>& builder);

    // `arg` is the top bar (a PermanentView window); the buttons are wired here.
    void Show(const UIArg& arg = {}) override;
    // The gun pictures (entry id - 1 for gun id) and the parent of pop-up effects, whose child "Text"
    // anchors the coin pops.
    void SetWeaponSprites(std::vector<std::shared_ptr<const engine::Sprite>> weaponSprites,
                          engine::Ref<engine::Transform> txtParent);

    // The play button's action: no network -> "UI_NotNet"; else a game's stamina is spent and the battle is
    // loaded, or the toast "More energy required!" and the stamina window.
    void OnClickGame();
    void OnClickSet();

    engine::Ref<PermanentView> TopBar() const { return m_PermanentView; }
    const std::vector<std::shared_ptr<const engine::Sprite>>& WeaponSprites() const
    {
        return m_WeaponSprites;
    }

    // The main menu's light canvas, handed over by the scene.
    engine::Ref<engine::GameObject> Light_Canvas;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnPhoneClickBack() override;

private:
    engine::Ref<engine::Button> btnGame;
    engine::Ref<engine::Button> btnSet;
    engine::Ref<engine::Text> txtCurrentLevel;

    engine::Ref<PermanentView> m_PermanentView;
    std::vector<std::shared_ptr<const engine::Sprite>> m_WeaponSprites;
    engine::Ref<engine::Transform> m_TextParent;
    engine::Ref<engine::Transform> m_Text;
};

} // namespace game
