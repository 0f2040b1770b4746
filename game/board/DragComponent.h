#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

class ScrollView;

// The gun list's carousel snapping, on the same object as its horizontal ScrollView: each gun has a
// normalized position; after a drag the list eases to the nearest gun, or a flick skips one to four guns by
// its speed; the previous and next buttons step one gun. Settled on a gun it reports SeletdOK.
class DragComponent final : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IEndDragHandler
{
public:
    static void Reflect(engine::TypeBuilder<DragComponent>& builder);

    // Pins the list on gun index `currentShowIndex` of `count`.
    void Init(int32_t currentShowIndex, int32_t count);
    void Last();
    void Next();

    // The gun index a release after moving `dx` pixels at `v` pixels per second goes to, from `current` of
    // `count` guns; `nearest` is the gun closest to where the list stands.
    static int32_t FlickTarget(float dx, float v, int32_t current, int32_t nearest, int32_t count);
    // The gun whose position is closest to `position` (the first on ties).
    int32_t NearestIndex(float position) const;

    bool SeletdOK() const { return m_SeletdOK; }
    int32_t CurrentIndex() const { return currentIndex; }
    float TargetPos() const { return targetPos; }
    bool IsDrag() const { return isDrag; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void StepTo(int32_t index);

    bool isDrag = false;
    bool set = false;
    engine::Ref<ScrollView> m_ScrollView;
    // How fast the list eases to its gun: the share of the way covered per second.
    float smooting = 10.0f;
    float targetPos = 0.0f;
    std::vector<float> m_Poslist;
    int32_t currentIndex = 0;
    float downTime = 0.0f;
    glm::vec2 beginDragPos{0.0f};
    bool m_SeletdOK = false;
    // A button step eases from the frame after it.
    int m_StepFrame = -1;
};

} // namespace game
