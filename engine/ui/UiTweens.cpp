#include "engine/ui/UiTweens.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/TargetTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

template <class W> Tween FadeOf(W& widget, float toAlpha, float duration)
{
    Ref<W> ref(widget);
    return DOTween::ToAlpha([ref] { return ref->color(); }, [ref](Color value) { ref->SetColor(value); },
                            toAlpha, duration)
        .SetTarget(Ref<Object>(ref));
}

template <class W> void RegisterColorOf()
{
    AnimatedProperties::RegisterColor<W>(
        "color", [](const W& w) { return w.color(); }, [](W& w, const Color& c) { w.SetColor(c); });
}

} // namespace

Tween DOColor(Graphic& graphic, Color to, float duration)
{
    return TweenOf<Color>(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, to,
        duration);
}

Tween DOFade(Graphic& graphic, float toAlpha, float duration)
{
    return FadeOf(graphic, toAlpha, duration);
}

Tween DOColor(SpriteRenderer& sprite, Color to, float duration)
{
    return TweenOf<Color>(
        sprite, [](SpriteRenderer& s) { return s.color(); },
        [](SpriteRenderer& s, Color c) { s.SetColor(c); }, to, duration);
}

Tween DOFade(SpriteRenderer& sprite, float toAlpha, float duration)
{
    return FadeOf(sprite, toAlpha, duration);
}

Tween DOFillAmount(Image& image, float to, float duration)
{
    return TweenOf<float>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); },
        std::clamp(to, 0.0f, 1.0f), duration);
}

Tween DOFade(CanvasGroup& group, float toAlpha, float duration)
{
    return TweenOf<float>(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); },
        toAlpha, duration);
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration)
{
    return TweenOf<glm::vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, to, duration);
}

Tween DOSizeDelta(RectTransform& rect, glm::vec2 to, float duration)
{
    return TweenOf<glm::vec2>(
        rect, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); }, to, duration);
}

void RegisterUiAnimatedProperties()
{
    RegisterColorOf<Image>();
    RegisterColorOf<RawImage>();
    RegisterColorOf<Text>();
    RegisterColorOf<SpriteRenderer>();
    AnimatedProperties::RegisterFloat<Image>(
        "fillAmount", [](const Image& i) { return i.FillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

} // namespace engine
