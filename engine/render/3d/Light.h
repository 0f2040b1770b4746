#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/CameraPass.h"

namespace engine {

template <class T> class TypeBuilder;

// A directional light, like the sun: it shines along its object's forward (+z) direction with a colour and
// an intensity. Cameras use the one enabled last (a map added to a scene brings its own sun; when it goes,
// the scene's comes back); without any they use CameraPass's default light.
class Light : public Component
{
public:
    Light() = default;

    static void Reflect(TypeBuilder<Light>& b);

    Color Tint() const { return m_Color; }
    void SetTint(Color color) { m_Color = color; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }

    // The light as a camera draws it; the ambient colour comes from RenderSettings.
    DirectionalLight ToLight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_Color = Color::White();
    float m_Intensity = 1.0f;
};

} // namespace engine
