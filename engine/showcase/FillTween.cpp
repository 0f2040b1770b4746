#include "engine/showcase/FillTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

void FillTween::Reflect(TypeBuilder<FillTween>& b)
{
    b.Field("m_From", &FillTween::m_From)
        .Field("m_To", &FillTween::m_To)
        .Field("m_Duration", &FillTween::m_Duration)
        .Field("m_Ease", &FillTween::m_Ease,
               {{"Linear", Ease::Linear},
                {"InOutSine", Ease::InOutSine},
                {"InOutQuad", Ease::InOutQuad},
                {"InOutCubic", Ease::InOutCubic},
                {"OutBounce", Ease::OutBounce}})
        .Field("m_Label", &FillTween::m_Label);
}

void FillTween::OnEnable()
{
    m_Image = GetComponent<Image>();
    if (!m_Image) {
        Log::Warning("FillTween on '" + gameObject().Name() + "' needs an Image on the same object");
        return;
    }
    Show(m_From);
    m_Tween = DOTween::To<float>([this] { return m_Image ? m_Image->FillAmount() : m_From; },
                                 [this](float amount) { Show(amount); }, m_To, m_Duration)
                  .SetEase(m_Ease)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetTarget(*this);
}

void FillTween::OnDisable()
{
    m_Tween.Kill();
}

void FillTween::Show(float amount)
{
    if (m_Image) {
        m_Image->SetFillAmount(amount);
    }
    if (m_Label) {
        m_Label->SetText(std::to_string(static_cast<int>(std::lround(amount * 100.0f))) + "%");
    }
}

} // namespace engine
