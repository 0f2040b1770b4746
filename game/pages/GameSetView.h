#pragma once

#include "engine/core/Ref.h"
#include "game/pages/SettingsPage.h"

#include <cstdint>

namespace engine {
class Button;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The settings page of a running level (window "GameSetView"): the shared switches and sensitivity, which it
// also hands to the battle, plus going home and replaying the level for one game's stamina.
class GameSetView final : public SettingsPage
{
public:
    static void Reflect(engine::TypeBuilder<GameSetView>& b);

    // Also writes "更新界面" to the game log.
    void UpdateView() override;

protected:
    void RegisterPageButtons() override;
    void OnSensitivityChanged(std::int32_t sensitivity) override;
    void ClosePage() override;

private:
    void Replay();
    // Hands the new sensitivity to the running battle.
    static void SetBattleSensitive(std::int32_t sensitivity);

    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnReplay;
};

} // namespace game
