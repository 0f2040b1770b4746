#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T> class TypeBuilder;

enum class CanvasScaleMode
{
    ConstantPixelSize,
    ScaleWithScreenSize
};

enum class ScreenMatchMode
{
    // scale = 2 ^ lerp(log2(W / RW), log2(H / RH), match).
    MatchWidthOrHeight,
    // The smaller of the two ratios: the whole reference area stays visible. With a portrait reference
    // this matches the width on screens narrower than the reference's aspect and the height otherwise.
    Expand,
    // The larger of the two ratios.
    Shrink
};

// Sets the scale factor of the canvas on its object from the screen's size. "Scale with screen size"
// compares the screen with a reference resolution (1080 x 1920 by default) and by default expands, which
// is the rule the game's windows are laid out for: match the width on screens whose width / height is
// below the reference's 0.5625, else the height.
class CanvasScaler final : public Component
{
public:
    static void Reflect(TypeBuilder<CanvasScaler>& builder);

    CanvasScaleMode UiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(CanvasScaleMode mode);
    glm::vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode MatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // The factor of the constant-pixel-size mode.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float scale);
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }

    // Screen pixels per UI unit on a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyToCanvas();

    CanvasScaleMode m_UiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::Expand;
    float m_MatchWidthOrHeight = 0.0f;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

} // namespace engine
