#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Text;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The about page (window "AboutUsView", opened from the settings): the game's version, the store page to
// rate it and the privacy policy.
class AboutUsView final : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<AboutUsView>& b);

    void OnPhoneClickBack() override;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    engine::Ref<engine::Text> txtVersion;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnRate;
    engine::Ref<engine::Button> btnPrivacy;
};

} // namespace game
