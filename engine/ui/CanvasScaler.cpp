#include "engine/ui/CanvasScaler.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& builder)
{
    // The canvas reads its scaler every frame, so files set the members directly.
    builder
        .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode,
               {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}})
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode,
               {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                {"Expand", ScreenMatchMode::Expand},
                {"Shrink", ScreenMatchMode::Shrink}})
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
        .Field("m_ReferencePixelsPerUnit", &CanvasScaler::m_ReferencePixelsPerUnit);
}

void CanvasScaler::SetUiScaleMode(CanvasScaleMode mode)
{
    m_UiScaleMode = mode;
    ApplyToCanvas();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution)
{
    m_ReferenceResolution = resolution;
    ApplyToCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode)
{
    m_ScreenMatchMode = mode;
    ApplyToCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    m_MatchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    ApplyToCanvas();
}

void CanvasScaler::SetScaleFactor(float scale)
{
    m_ScaleFactor = scale > 0.0f ? scale : 1.0f;
    ApplyToCanvas();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const
{
    if (m_UiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return m_ScaleFactor;
    }
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = static_cast<float>(std::max(screenWidth, 1)) / m_ReferenceResolution.x;
    const float heightRatio = static_cast<float>(std::max(screenHeight, 1)) / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight);
}

void CanvasScaler::OnEnable()
{
    ApplyToCanvas();
}

void CanvasScaler::OnDisable()
{
    ApplyToCanvas();
}

void CanvasScaler::ApplyToCanvas()
{
    if (Ref<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->ApplyScreen();
    }
}

} // namespace engine
