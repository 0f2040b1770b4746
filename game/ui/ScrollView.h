#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/ScrollRenderEvent.h"

#include <array>
#include <climits>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class RectTransform;
template <class T> class TypeBuilder;
template <class S> class StructBuilder;
} // namespace engine

namespace game {

class Scrollbar;

enum class MotionType : int32_t
{
    Horizontal = 0,
    Vertical = 1,
};

enum class ScrollbarVisibility : int32_t
{
    Permanent = 0,
    AutoHide = 1,
    // Hidden bars give their room to the viewport (viewport and bars must be children of the list).
    AutoHideAndExpandViewport = 2,
};

// When a list that snaps to lines starts its snap, and how long the snap takes.
struct AttachSnap
{
    float VelocityThreshold = 0.5f; // units per second
    float Duration = 0.3f;          // seconds

    static void Reflect(engine::StructBuilder<AttachSnap>& builder);
};

// A running ScrollTo: eased from where the content is each frame to EndScrollPosition.
struct AutoScrollState
{
    bool Enable = false;
    float Duration = 0.0f;
    float StartTime = 0.0f;
    glm::vec2 EndScrollPosition{0.0f};
};

// One item object of a list: the entry slot it is bound to and the entry it shows.
struct ItemInfo
{
    static constexpr int32_t kUnbound = INT32_MAX;

    engine::Ref<engine::RectTransform> transform;
    // The slot in the endless sequence of slots; outside 0..count-1 only in a looping list.
    int32_t virtualIndex = kUnbound;
    int32_t actualIndex = kUnbound;
    bool active = false;
    bool renderable = false;
};

// The game's recycling list: entries laid out in lines along one motion axis (`m_FixedCount` entries to a
// line), shown by a fixed set of item objects, copies of a template, one more line of them than fits in the
// viewport. As the content scrolls, the items that leave the window are bound to the entries that come in,
// and each new binding raises the item-render event (entry index, item rect) so the owner fills the item.
// It moves like a touch scroll area on real (unscaled) time: drag with a rubber-band edge, elastic return,
// inertia, clamped mode, the wheel, scrollbars, a 0..1 normalized position; and it can loop endlessly,
// snap to the nearest line when it slows, and scale each item by its distance from the viewport's centre.
//
// Positions are the content's anchored position (its pivot is its top-left corner): a vertical list's
// content moves up (positive y) to show later lines, a horizontal one left (negative x). The list sets
// itself up in the first late update in which its viewport has a size, so owners may set the count and
// hook the item-render event anywhere before, in Awake or Start.
class ScrollView final : public engine::UiBehaviour,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler
{
public:
    static constexpr int32_t kClosestLine = INT32_MAX;

    ScrollView();
    ~ScrollView() override;
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;

    static void Reflect(engine::TypeBuilder<ScrollView>& builder);

    int32_t numItems() const { return m_NumItems; }
    void SetNumItems(int32_t num);
    ScrollRenderEvent& onItemRender() { return m_OnItemRender; }
    engine::CallbackList<glm::vec2>& onValueChanged() { return m_OnValueChanged; }

    engine::RectTransform* prefab() const { return m_Prefab.TryGet(); }
    void SetPrefab(engine::RectTransform* prefab);
    bool loop() const { return m_Loop; }
    void SetLoop(bool isLoop);

    float horizontalNormalizedPosition() { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    glm::vec2 normalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(glm::vec2 value);
    void SetNormalizedPosition(float value, int axis);

    // Eases to the line of entry `index` (kClosestLine: the nearest line) in `duration` seconds of real time;
    // a looping list goes the shorter way round.
    void ScrollTo(int32_t index, float duration);
    void BackTop() { ScrollTo(0, 0.0f); }
    // Raises the item-render event for every bound item without moving any.
    void RefreshList() { UpdatePosition(true); }
    // Sets the list up again from its template in the next late update.
    void ResetList();
    void StopMovement() { m_Velocity = glm::vec2(0.0f); }

    glm::vec2 velocity() const { return m_Velocity; }
    void SetVelocity(glm::vec2 velocity) { m_Velocity = velocity; }
    engine::RectTransform* content() const { return m_Content.TryGet(); }
    void SetContent(engine::RectTransform* content);
    engine::RectTransform* viewport() const { return m_ViewPort.TryGet(); }
    void SetViewport(engine::RectTransform* viewport);
    game::MotionType motionType() const { return m_MotionType; }
    void SetMotionType(game::MotionType type) { m_MotionType = type; }
    engine::MovementType movementType() const { return m_MovementType; }
    void SetMovementType(engine::MovementType type) { m_MovementType = type; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }
    const engine::RectOffset& margin() const { return m_Margin; }
    void SetMargin(const engine::RectOffset& margin) { m_Margin = margin; }
    int32_t fixedCount() const { return m_FixedCount; }
    void SetFixedCount(int32_t count) { m_FixedCount = count < 1 ? 1 : count; }
    glm::vec2 itemSize() const { return m_ItemSize; }
    void SetItemSize(glm::vec2 size) { m_ItemSize = size; }
    glm::vec2 space() const { return m_Space; }
    void SetSpace(glm::vec2 space) { m_Space = space; }
    const game::AttachSnap& attachSnap() const { return m_AttachSnap; }
    void SetAttachSnap(const game::AttachSnap& snap) { m_AttachSnap = snap; }
    bool autoAttach() const { return m_AutoAttach; }
    void SetAutoAttach(bool autoAttach) { m_AutoAttach = autoAttach; }
    bool scaleCurve() const { return m_ScaleCurve; }
    void SetScaleCurve(bool on) { m_ScaleCurve = on; }
    const engine::AnimationCurve& scaleAnimation() const { return m_ScaleAnimation; }
    void SetScaleAnimation(engine::AnimationCurve curve) { m_ScaleAnimation = std::move(curve); }
    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* bar);
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);

    // What the list has made of its settings (for its owners and tests).
    bool HasInit() const { return m_HasInit; }
    bool Dragging() const { return m_Dragging; }
    int32_t MaxInit() const { return m_MaxInit; }
    int32_t TotalLine() const { return m_TotalLine; }
    int32_t CurLine() const { return m_CurLine; }
    int32_t StartIdx() const { return m_StartIdx; }
    int32_t EndIdx() const { return m_EndIdx; }
    const std::vector<ItemInfo>& VirtualItems() const { return m_VirtualItems; }
    const AutoScrollState& autoScroll() const { return autoScrollState; }

    // The first line of the window for the content moved by `offset` on the motion axis.
    int32_t GetLoopIndex(float offset = 0.0f) const;
    // The content position that puts line `line` at the viewport's leading edge.
    glm::vec2 LinePosition(int32_t line) const;
    // `index` wrapped into 0..length-1 (negative slots count back from the end).
    static int32_t GetLoopPosition(int32_t index, int32_t length);
    // The smooth step from (0, 1) to (1, 0.5), flat beyond: the default item scale by distance.
    static engine::AnimationCurve DefaultScaleAnimation();

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { m_LayoutDirty = true; }

private:
    using Bounds = engine::ScrollBounds;

    int Axis() const { return m_MotionType == MotionType::Horizontal ? 0 : 1; }
    float CellSize(int axis) const { return m_ItemSize[axis] + m_Space[axis]; }
    float ViewSize() const;
    bool Ready() const;

    void RebuildList();
    void CreateItem();
    void SizeContent();
    void UpdatePosition(bool force);
    void SortItems();
    void BindLines(bool force);
    void FinishItems();
    void PlaceItem(ItemInfo& item, int32_t line, int32_t column) const;
    void UpdateIndex(ItemInfo& item, int32_t v) const;
    int32_t GetClosestLoopIndex(int32_t index) const;
    glm::vec2 CalculateClosestPosition(int32_t index) const;

    void EnsureLayout();
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    float NormalizedOn(int axis);
    void RunAutoScroll(float now);
    void Settle(float dt, glm::vec2 offset);
    void AfterMove(glm::vec2 offset);
    void ScaleItems();
    void UpdatePrevData();
    void UpdateScrollbars(glm::vec2 offset);
    void UpdateScrollbarVisibility();
    void LayoutScrollbars();
    void HookScrollbar(Scrollbar* bar, int axis, int& hook);
    void UnhookScrollbar(Scrollbar* bar, int& hook);
    bool NeedsScroll(int axis) const;

    engine::Ref<engine::RectTransform> m_ViewPort;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::RectTransform> m_Prefab;
    int32_t m_NumItems = 0;
    game::MotionType m_MotionType = MotionType::Vertical;
    engine::MovementType m_MovementType = engine::MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    engine::RectOffset m_Margin;
    int32_t m_FixedCount = 1;
    glm::vec2 m_ItemSize{0.0f};
    glm::vec2 m_Space{0.0f};
    bool m_Loop = false;
    bool m_AutoAttach = false;
    game::AttachSnap m_AttachSnap;
    bool m_ScaleCurve = false;
    engine::AnimationCurve m_ScaleAnimation = DefaultScaleAnimation();
    engine::Ref<Scrollbar> m_HorizontalScrollbar;
    engine::Ref<Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0.0f;
    float m_VerticalScrollbarSpacing = 0.0f;
    engine::CallbackList<glm::vec2> m_OnValueChanged{"ScrollView value-changed callback"};
    ScrollRenderEvent m_OnItemRender;

    glm::vec2 m_PointerStartLocalCursor{0.0f};
    glm::vec2 m_ContentStartPosition{0.0f};
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    glm::vec2 m_Velocity{0.0f};
    bool m_Dragging = false;
    glm::vec2 m_PrevPosition{0.0f};
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_LayoutDirty = true;
    int m_HorizontalHook = 0;
    int m_VerticalHook = 0;

    bool m_HasInit = false;
    int32_t m_TotalLine = 0;
    int32_t m_MaxInit = 0;
    int32_t m_StartIdx = 0;
    int32_t m_EndIdx = 0;
    int32_t m_CurLine = 0;
    std::vector<ItemInfo> m_VirtualItems;
    AutoScrollState autoScrollState;
    // Scratch of UpdatePosition, reused: the bound items by slot - m_StartIdx, and the free ones.
    std::vector<ItemInfo*> tmpContains;
    std::vector<ItemInfo*> tmpPool;
    std::size_t m_PoolNext = 0;
};

} // namespace game
