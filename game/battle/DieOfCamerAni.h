#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PostEffects;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The grey fade after a lost battle, on the battle's second camera: the picture's colour saturation falls
// from full to none in one second.
class DieOfCamerAni final : public engine::Component
{
public:
    DieOfCamerAni() = default;

    static void Reflect(engine::TypeBuilder<DieOfCamerAni>& builder);

    // Turns the colour effect on (adding it when the camera has none), activates the camera's object and
    // starts the fade.
    void Show();
    bool Fading() const { return m_Fading; }

protected:
    void Update() override;

private:
    engine::Ref<engine::PostEffects> m_ColorCorrectionCurves;
    bool m_Fading = false;
};

} // namespace game
