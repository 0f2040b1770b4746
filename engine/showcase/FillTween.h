#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class Text;
template <class T> class TypeBuilder;

// Sweeps the fill amount of the Image on its object from `m_From` to `m_To` and back, forever, with a
// looping tween that runs while the component is enabled; a Text given as `m_Label` shows the amount in
// whole percent as it goes.
class FillTween final : public Component
{
public:
    FillTween() = default;

    static void Reflect(TypeBuilder<FillTween>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(float amount);

    float m_From = 0.0f;
    float m_To = 1.0f;
    // Seconds of one way.
    float m_Duration = 2.0f;
    Ease m_Ease = Ease::InOutSine;
    Ref<Text> m_Label;

    Ref<Image> m_Image;
    Tween m_Tween;
};

} // namespace engine
