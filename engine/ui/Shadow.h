#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/vec2.hpp>

namespace engine {

template <class T> class TypeBuilder;

// Draws a copy of the text on its object in the effect colour, moved by the effect distance (UI units, y
// up), under the text. With `useGraphicAlpha` the copy fades with the text.
class Shadow : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<Shadow>& builder);

    Color EffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color color) { SetWalked(m_EffectColor, color); }
    glm::vec2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(glm::vec2 distance) { SetWalked(m_EffectDistance, distance); }
    bool UseGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { SetWalked(m_UseGraphicAlpha, use); }

private:
    Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

// Draws the text's outline in the effect colour, as wide as the effect distance's larger component.
class Outline final : public Shadow
{
public:
    static void Reflect(TypeBuilder<Outline>& builder);
};

} // namespace engine
