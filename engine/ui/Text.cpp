#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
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

bool SameStyle(const TextStyle& a, const TextStyle& b)
{
    return a.Font == b.Font && a.Size == b.Size && a.Style == b.Style && a.Tint == b.Tint &&
           a.Alignment == b.Alignment && a.Wrap == b.Wrap && a.RichText == b.RichText &&
           a.LineSpacing == b.LineSpacing && a.BestFit == b.BestFit && a.BestFitMin == b.BestFitMin &&
           a.OutlineColor == b.OutlineColor && a.OutlineWidth == b.OutlineWidth &&
           a.ShadowColor == b.ShadowColor && a.ShadowOffset == b.ShadowOffset && a.Scale == b.Scale;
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
        return;
    }
    FontLibrary& fonts = FontLibrary::Instance();
    fonts.CheckAtlas();
    const std::uint64_t generation = fonts.Generation();
    if (!CacheMatches(style, box, generation)) {
        m_Cache.Quads.Clear();
        DrawText(m_Text, style, box, m_Cache.Quads);
        // Laying out may have made room in the atlas by resetting it: the quads then belong to the new one.
        m_Cache.Generation = fonts.Generation();
        m_Cache.Text = m_Text;
        m_Cache.Style = style;
        m_Cache.Box = box;
        m_Cache.Valid = true;
    }
    context.List.Append(m_Cache.Quads);
}

bool Text::CacheMatches(const TextStyle& style, const PixelRect& box, std::uint64_t generation) const
{
    return m_Cache.Valid && m_Cache.Generation == generation && m_Cache.Box == box &&
           m_Cache.Text == m_Text && SameStyle(m_Cache.Style, style);
}

void Text::SetDrawer(Drawer drawer)
{
    CurrentDrawer() = std::move(drawer);
    Canvas::MarkAllChanged();
}

} // namespace engine
