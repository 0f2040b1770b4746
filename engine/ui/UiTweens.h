#pragma once

#include "engine/anim/Tween.h"

#include <glm/vec2.hpp>

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

// Tweens of widgets: colours and alpha of graphics, the fill of images, the alpha of canvas groups and the
// placement of rect transforms. Each has the widget as its target, so it ends silently when the widget goes
// and DOKill(widget) stops it.
Tween DOColor(Graphic& graphic, Color to, float duration);
Tween DOFade(Graphic& graphic, float toAlpha, float duration);
Tween DOColor(SpriteRenderer& sprite, Color to, float duration);
Tween DOFade(SpriteRenderer& sprite, float toAlpha, float duration);
Tween DOFillAmount(Image& image, float to, float duration);
Tween DOFade(CanvasGroup& group, float toAlpha, float duration);
Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration);
Tween DOSizeDelta(RectTransform& rect, glm::vec2 to, float duration);

// Lets keyframed clips animate "color" of every graphic kind and "fillAmount" of images.
void RegisterUiAnimatedProperties();

} // namespace engine
