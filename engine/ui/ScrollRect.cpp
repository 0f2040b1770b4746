#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SmoothDamp.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {

constexpr float kEdgeTolerance = ScrollBounds::kEdgeTolerance;

} // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& builder)
{
    builder.Field("m_Content", &ScrollRect::m_Content)
        .Field("m_Viewport", &ScrollRect::m_Viewport)
        .Field("m_Horizontal", &ScrollRect::m_Horizontal)
        .Field("m_Vertical", &ScrollRect::m_Vertical)
        .Field("m_MovementType", &ScrollRect::m_MovementType,
               {{"Unrestricted", MovementType::Unrestricted},
                {"Elastic", MovementType::Elastic},
                {"Clamped", MovementType::Clamped}})
        .Field("m_Elasticity", &ScrollRect::m_Elasticity)
        .Field("m_Inertia", &ScrollRect::m_Inertia)
        .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate)
        .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity);
}

RectTransform* ScrollRect::Content() const
{
    return m_Content.TryGet();
}

void ScrollRect::SetContent(RectTransform* content)
{
    m_Content = Ref<RectTransform>(content);
}

RectTransform* ScrollRect::Viewport() const
{
    return m_Viewport.TryGet();
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    m_Viewport = Ref<RectTransform>(viewport);
}

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* viewport = m_Viewport.TryGet()) {
        return viewport;
    }
    return RectTransformOrNull();
}

glm::vec2 ScrollRect::NormalizedPosition()
{
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position)
{
    SetNormalizedOn(position.x, 0);
    SetNormalizedOn(position.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition()
{
    return NormalizedOn(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
    SetNormalizedOn(position, 0);
}

float ScrollRect::VerticalNormalizedPosition()
{
    return NormalizedOn(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    SetNormalizedOn(position, 1);
}

float ScrollRect::NormalizedOn(int axis)
{
    UpdateBounds();
    const float hidden = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
    if (hidden <= kEdgeTolerance) {
        return m_ViewBounds.Min[axis] > m_ContentBounds.Min[axis] ? 1.0f : 0.0f;
    }
    return (m_ViewBounds.Min[axis] - m_ContentBounds.Min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOn(float value, int axis)
{
    RectTransform* content = m_Content.TryGet();
    if (!content) {
        return;
    }
    UpdateBounds();
    if (ScrollBounds::MoveToNormalized(*content, m_ViewBounds, m_ContentBounds, value, axis)) {
        m_Velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left) {
        m_Velocity = glm::vec2(0.0f);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    if (eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !m_Content || !view) {
        return;
    }
    UpdateBounds();
    m_PointerStartLocalCursor =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.Position)
            .value_or(glm::vec2(0.0f));
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    if (!m_Dragging || eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !m_Content ||
        !view) {
        return;
    }
    const std::optional<glm::vec2> cursor =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.Position);
    if (!cursor) {
        return;
    }
    UpdateBounds();
    glm::vec2 position = m_ContentStartPosition + (*cursor - m_PointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= ScrollBounds::RubberDelta(offset[axis], m_ViewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left) {
        m_Dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !m_Content) {
        return;
    }
    UpdateBounds();
    glm::vec2 delta = eventData.ScrollDelta;
    // The wheel's up moves the content down, back towards its start.
    delta.y *= -1.0f;
    if (m_Vertical && !m_Horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    glm::vec2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Clamped) {
        position += CalculateOffset(position - m_Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnEnable()
{
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_Velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate()
{
    if (!m_Content) {
        return;
    }
    UpdateBounds();
    const float deltaTime = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!m_Dragging && (offset != glm::vec2(0.0f) || m_Velocity != glm::vec2(0.0f))) {
        Settle(deltaTime, offset);
    }
    if (m_Dragging && m_Inertia && deltaTime > 0.0f) {
        const glm::vec2 newVelocity = (m_Content->AnchoredPosition() - m_PrevPosition) / deltaTime;
        m_Velocity = glm::mix(m_Velocity, newVelocity, std::min(deltaTime * 10.0f, 1.0f));
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->AnchoredPosition() != m_PrevPosition) {
        m_OnValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
}

// Released: spring back inside the edges, or coast and slow down.
void ScrollRect::Settle(float deltaTime, glm::vec2 offset)
{
    glm::vec2 position = m_Content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (m_MovementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = m_Velocity[axis];
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_Elasticity,
                                        std::numeric_limits<float>::infinity(), deltaTime);
            m_Velocity[axis] = speed;
        } else if (m_Inertia) {
            m_Velocity[axis] *= std::pow(m_DecelerationRate, deltaTime);
            if (std::abs(m_Velocity[axis]) < 1.0f) {
                m_Velocity[axis] = 0.0f;
            }
            position[axis] += m_Velocity[axis] * deltaTime;
        } else {
            m_Velocity[axis] = 0.0f;
        }
    }
    if (m_MovementType == MovementType::Clamped) {
        position += CalculateOffset(position - m_Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position)
{
    const glm::vec2 current = m_Content->AnchoredPosition();
    if (!m_Horizontal) {
        position.x = current.x;
    }
    if (!m_Vertical) {
        position.y = current.y;
    }
    if (position != current) {
        m_Content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = ViewRect();
    RectTransform* content = m_Content.TryGet();
    if (!view) {
        return;
    }
    m_ViewBounds = ScrollBounds::OfView(*view);
    m_ContentBounds = content ? ScrollBounds::OfContent(*view, *content, m_ViewBounds) : ScrollBounds{};
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset(0.0f);
    if (m_MovementType == MovementType::Unrestricted) {
        return offset;
    }
    const glm::vec2 min = m_ContentBounds.Min + delta;
    const glm::vec2 max = m_ContentBounds.Max + delta;
    if (m_Horizontal) {
        const float minOffset = m_ViewBounds.Min.x - min.x;
        const float maxOffset = m_ViewBounds.Max.x - max.x;
        if (minOffset < -kEdgeTolerance) {
            offset.x = minOffset;
        } else if (maxOffset > kEdgeTolerance) {
            offset.x = maxOffset;
        }
    }
    if (m_Vertical) {
        const float minOffset = m_ViewBounds.Min.y - min.y;
        const float maxOffset = m_ViewBounds.Max.y - max.y;
        if (maxOffset > kEdgeTolerance) {
            offset.y = maxOffset;
        } else if (minOffset < -kEdgeTolerance) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::UpdatePrevData()
{
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : glm::vec2(0.0f);
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

} // namespace engine
