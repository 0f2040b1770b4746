#pragma once

#include "engine/core/Ref.h"
#include "game/pages/SettingsPage.h"

namespace engine {
class Button;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The main menu's settings page (window "SetView"): the shared switches and sensitivity, the about page and
// the social-network button.
class SetView final : public SettingsPage
{
public:
    static void Reflect(engine::TypeBuilder<SetView>& b);

protected:
    void RegisterPageButtons() override;
    void ClosePage() override { Close(); }

private:
    engine::Ref<engine::Button> btnAboutUs;
    engine::Ref<engine::Button> btnFaceBook;
};

} // namespace game
