#include "engine/ui/Text.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextAnchorNames.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Text::Drawer& CurrentDrawer()
{
    static Text::Drawer drawer;
    return drawer;
}

// The effect colour with the text's alpha folded in when the effect asks for it.
Color EffectTint(const Shadow& effect, float textAlpha)
{
    const Color color = effect.EffectColor();
    return effect.UseGraphicAlpha() ? color.WithAlpha(color.A * textAlpha) : color;
}

} // namespace

void Text::Reflect(TypeBuilder<Text>& builder)
{
    builder.Inherit<Graphic>()
        .Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_FontStyle", &Text::m_FontStyle,
               {{"Normal", engine::FontStyle::Normal},
                {"Bold", engine::FontStyle::Bold},
                {"Italic", engine::FontStyle::Italic},
                {"BoldAndItalic", engine::FontStyle::BoldAndItalic}})
        .Field("m_Alignment", &Text::m_Alignment, kTextAnchorNames)
        .Field("m_LineSpacing", &Text::m_LineSpacing)
        .Field("m_RichText", &Text::m_RichText)
        .Field("m_Wrap", &Text::m_Wrap)
        .Field("m_BestFit", &Text::m_BestFit)
        .Field("m_MinSize", &Text::m_MinSize)
        .Field("m_MaxSize", &Text::m_MaxSize);
}

TextStyle Text::Style(float scale, float groupAlpha) const
{
    TextStyle style;
    style.Font = m_Font;
    style.Size = static_cast<float>(m_BestFit ? m_MaxSize : m_FontSize);
    style.Style = m_FontStyle;
    style.Tint = DrawColor(groupAlpha);
    style.Alignment = m_Alignment;
    style.Wrap = m_Wrap;
    style.RichText = m_RichText;
    style.LineSpacing = m_LineSpacing;
    style.BestFit = m_BestFit;
    style.BestFitMin = static_cast<float>(std::min(m_MinSize, m_MaxSize));
    style.Scale = scale;
    const GameObject& object = gameObject();
    for (int i = 1; i < object.ComponentCount(); ++i) {
        const auto* effect = dynamic_cast<const Shadow*>(&object.ComponentAt(i));
        if (!effect || !effect->IsActiveAndEnabled()) {
            continue;
        }
        if (dynamic_cast<const Outline*>(effect)) {
            style.OutlineColor = EffectTint(*effect, style.Tint.A);
            const glm::vec2 distance = effect->EffectDistance();
            style.OutlineWidth = std::max(std::abs(distance.x), std::abs(distance.y));
        } else {
            style.ShadowColor = EffectTint(*effect, style.Tint.A);
            style.ShadowOffset = effect->EffectDistance();
        }
    }
    return style;
}

glm::vec2 Text::PreferredSize() const
{
    const RectTransform* rect = rectTransform();
    const float width = rect && m_Wrap ? rect->rect().Width : 0.0f;
    return MeasureText(m_Text, Style(1.0f, 1.0f), width).Size;
}

void Text::Draw(UiDrawContext& context)
{
    const RectTransform* rect = rectTransform();
    if (!rect || m_Text.empty()) {
        return;
    }
    const float scale = std::abs(rect->LossyScale().y);
    const TextStyle style = Style(scale, context.State.Alpha);
    if (style.Tint.A <= 0.0f || scale <= 0.0f) {
        return;
    }
    const PixelRect box = RectTransformUtility::ScreenRect(*rect);
    if (const Drawer& drawer = CurrentDrawer()) {
        drawer(m_Text, style, box, context.List);
    } else {
        DrawText(m_Text, style, box, context.List);
    }
}

void Text::SetDrawer(Drawer drawer)
{
    CurrentDrawer() = std::move(drawer);
}

} // namespace engine
