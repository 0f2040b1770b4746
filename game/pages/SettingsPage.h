#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Button;
class Sprite;
class Text;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// What the two settings pages share: the sound, music and vibration switches (each button's image shows
// `on` or `off`), the aiming sensitivity with +, - and back to the default, and the close and back keys.
// The values live in SetModel and the sound manager, so they are kept across restarts.
class SettingsPage : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<SettingsPage>& b);

    // Shows the sensitivity and the three switches as SetModel has them.
    virtual void UpdateView();

    void OnPhoneClickBack() override;

protected:
    SettingsPage() = default;

    void OnAwake() override;
    void OnStart() override;

    // The page's own buttons, registered after the shared ones.
    virtual void RegisterPageButtons() {}
    // The sensitivity was changed by + or -.
    virtual void OnSensitivityChanged(std::int32_t /*sensitivity*/) {}
    // The close button and the back key end the page through this.
    virtual void ClosePage() = 0;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnShake;
    engine::Ref<engine::Button> btnRecover;
    engine::Ref<engine::Button> btnAdd;
    engine::Ref<engine::Button> btnSub;
    engine::Ref<engine::Text> txtSensitivity;
    std::shared_ptr<const engine::Sprite> on;
    std::shared_ptr<const engine::Sprite> off;

private:
    void OnSound();
    void OnMusic();
    void OnShake();
    void StepSensitivity(std::int32_t step);
    void ShowSwitch(const engine::Ref<engine::Button>& button, bool isOn) const;
};

} // namespace game
