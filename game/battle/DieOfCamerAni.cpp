#include "game/battle/DieOfCamerAni.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/PostEffects.h"

#include <algorithm>

namespace game {

void DieOfCamerAni::Reflect(engine::TypeBuilder<DieOfCamerAni>& builder)
{
    builder.Field("m_ColorCorrectionCurves", &DieOfCamerAni::m_ColorCorrectionCurves);
}

void DieOfCamerAni::Show()
{
    if (!m_ColorCorrectionCurves) {
        m_ColorCorrectionCurves = gameObject().GetComponent<engine::PostEffects>();
    }
    if (!m_ColorCorrectionCurves) {
        m_ColorCorrectionCurves =
            engine::Ref<engine::PostEffects>(gameObject().AddComponent<engine::PostEffects>());
    }
    m_ColorCorrectionCurves->SetEnabled(true);
    m_ColorCorrectionCurves->SetSaturation(1.0f);
    gameObject().SetActive(true);
    m_Fading = true;
}

void DieOfCamerAni::Update()
{
    if (!m_Fading || !m_ColorCorrectionCurves) {
        return;
    }
    const float saturation =
        std::max(0.0f, m_ColorCorrectionCurves->Saturation() - engine::Time::DeltaTime());
    m_ColorCorrectionCurves->SetSaturation(saturation);
    m_Fading = saturation > 0.0f;
}

} // namespace game
