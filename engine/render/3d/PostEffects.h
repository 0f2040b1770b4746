#pragma once

#include "engine/core/Component.h"
#include "engine/render/CameraPass.h"

namespace engine {

template <class T> class TypeBuilder;

// Screen effects of the camera on the same object, applied to that camera's picture: colour saturation
// (1 leaves the colours, 0 is grey; the battle fades to grey when the player dies) and falling snow.
// Disabling the component turns both off.
class PostEffects : public Component
{
public:
    PostEffects() = default;

    static void Reflect(TypeBuilder<PostEffects>& b);

    float Saturation() const { return m_Saturation; }
    // Kept within 0..1.
    void SetSaturation(float saturation);
    bool Snow() const { return m_Snow; }
    void SetSnow(bool snow) { m_Snow = snow; }

    // The settings a camera draws with, the snow driven by `time` seconds.
    PostSettings ToSettings(float time) const;

private:
    float m_Saturation = 1.0f;
    bool m_Snow = false;
};

} // namespace engine
