#include "game/board/DragComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace game {

void DragComponent::Reflect(engine::TypeBuilder<DragComponent>& builder)
{
    builder.Field("m_ScrollView", &DragComponent::m_ScrollView).Field("smooting", &DragComponent::smooting);
}

void DragComponent::Init(int32_t currentShowIndex, int32_t count)
{
    if (!m_ScrollView) {
        m_ScrollView = gameObject().GetComponent<ScrollView>();
    }
    if (count <= 0) {
        return;
    }
    m_Poslist.assign(static_cast<std::size_t>(count), 0.0f);
    for (int32_t i = 0; i < count && count > 1; ++i) {
        m_Poslist[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(count - 1);
    }
    currentIndex = std::clamp(currentShowIndex, 0, count - 1);
    targetPos = m_Poslist[static_cast<std::size_t>(currentIndex)];
    isDrag = true;
    set = true;
}

void DragComponent::Update()
{
    ScrollView* list = m_ScrollView.TryGet();
    if (!list || m_Poslist.empty()) {
        return;
    }
    if (m_StepFrame >= 0 && engine::Time::FrameCount() > m_StepFrame) {
        isDrag = false;
        m_StepFrame = -1;
    }
    if (set) {
        list->SetHorizontalNormalizedPosition(targetPos);
        return;
    }
    if (isDrag) {
        return;
    }
    const float position = list->horizontalNormalizedPosition();
    if (std::abs(targetPos - position) < 0.0005f) {
        list->SetHorizontalNormalizedPosition(targetPos);
        m_SeletdOK = true;
        return;
    }
    const float t = std::clamp(engine::Time::UnscaledDeltaTime() * smooting, 0.0f, 1.0f);
    list->SetHorizontalNormalizedPosition(position + (targetPos - position) * t);
}

void DragComponent::OnBeginDrag(engine::PointerEventData& eventData)
{
    isDrag = true;
    set = false;
    m_StepFrame = -1;
    beginDragPos = eventData.Position;
    downTime = engine::Time::UnscaledTime();
    m_SeletdOK = false;
}

void DragComponent::OnEndDrag(engine::PointerEventData& eventData)
{
    isDrag = false;
    if (m_Poslist.empty()) {
        return;
    }
    const float dx = eventData.Position.x - beginDragPos.x;
    const float seconds = std::max(engine::Time::UnscaledTime() - downTime, 1e-4f);
    const int32_t nearest =
        NearestIndex(m_ScrollView ? m_ScrollView->horizontalNormalizedPosition() : targetPos);
    currentIndex =
        FlickTarget(dx, dx / seconds, currentIndex, nearest, static_cast<int32_t>(m_Poslist.size()));
    targetPos = m_Poslist[static_cast<std::size_t>(currentIndex)];
}

int32_t DragComponent::FlickTarget(float dx, float v, int32_t current, int32_t nearest, int32_t count)
{
    const int32_t last = std::max(0, count - 1);
    if (std::abs(dx) <= 2.0f) {
        return current;
    }
    // Towards later guns the finger moves left (negative speed); that side counts each threshold in.
    const bool later = dx < 0.0f;
    const float speed = later ? -v : v;
    const auto past = [speed, later](float threshold) {
        return later ? speed >= threshold : speed > threshold;
    };
    int32_t skip = 0;
    if (speed > 4500.0f) {
        skip = 4;
    } else if (past(3500.0f)) {
        skip = 3;
    } else if (past(2500.0f)) {
        skip = 2;
    } else if (past(700.0f)) {
        skip = 1;
    }
    if (skip == 0) {
        return std::clamp(nearest, 0, last);
    }
    return std::clamp(dx < 0.0f ? current + skip : current - skip, 0, last);
}

int32_t DragComponent::NearestIndex(float position) const
{
    int32_t best = 0;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < m_Poslist.size(); ++i) {
        const float distance = std::abs(m_Poslist[i] - position);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

void DragComponent::Last()
{
    StepTo(currentIndex - 1);
}

void DragComponent::Next()
{
    StepTo(currentIndex + 1);
}

void DragComponent::StepTo(int32_t index)
{
    if (m_Poslist.empty()) {
        return;
    }
    isDrag = true;
    set = false;
    m_SeletdOK = false;
    downTime = engine::Time::UnscaledTime();
    currentIndex = std::clamp(index, 0, static_cast<int32_t>(m_Poslist.size()) - 1);
    targetPos = m_Poslist[static_cast<std::size_t>(currentIndex)];
    m_StepFrame = engine::Time::FrameCount();
}

} // namespace game
