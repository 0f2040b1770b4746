/*
 * Scrolls a long list with a small set of item copies that are rebound to other entries as the
 * content moves. LateUpdate drives it: it builds the copies once the viewport has a size,
 * refreshes the bounds, moves the content by ScrollTo, spring or inertia, and ends in AfterMove,
 * which updates the scrollbars, tells listeners and has UpdatePosition rebind. Pointer handlers
 * move the content between frames and leave the rebinding to that pass. The movement code shares
 * m_ViewBounds and m_ContentBounds, which must be fresh before an offset is worked out from them.
 */
#include "game/ui/ScrollView.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/StructBuilder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollBounds.h"
#include "engine/ui/SmoothDamp.h"
#include "game/ui/Scrollbar.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr float kEdgeTolerance = engine::ScrollBounds::kEdgeTolerance;

// Two cubic halves that meet at t = 0.5 with the value 0.5: t = 0.25 gives 0.5 * 0.5^3 = 0.0625,
// and t = 0.75 gives 0.5 * (-0.125 + 2) = 0.9375.
float EaseInOutCubic(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * u * u * u;
    }
    const float w = u - 2.0f;
    return 0.5f * (w * w * w + 2.0f);
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Rounds up, so a partly filled last line still counts: 7 entries in lines of 3 give (7 + 2) / 3 =
// 3. The divisor must be positive; RebuildList raises m_FixedCount to at least 1 for this.
int32_t CeilDiv(int32_t a, int32_t b)
{
    return a <= 0 ? 0 : (a + b - 1) / b;
}

} // namespace

void AttachSnap::Reflect(engine::StructBuilder<AttachSnap>& builder)
{
    builder.Field("VelocityThreshold", &AttachSnap::VelocityThreshold)
        .Field("Duration", &AttachSnap::Duration);
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

void ScrollView::Reflect(engine::TypeBuilder<ScrollView>& builder)
{
    // One table serves both visibility fields, so the two bars accept the same names.
    const std::initializer_list<std::pair<const char*, ScrollbarVisibility>> visibility = {
        {"Permanent", ScrollbarVisibility::Permanent},
        {"AutoHide", ScrollbarVisibility::AutoHide},
        {"AutoHideAndExpandViewport", ScrollbarVisibility::AutoHideAndExpandViewport}};
    builder.Field("m_ViewPort", &ScrollView::m_ViewPort)
        .Field("m_Content", &ScrollView::m_Content)
        .Field("m_Prefab", &ScrollView::m_Prefab)
        .Field("m_NumItems", &ScrollView::m_NumItems)
        .Field("m_MotionType", &ScrollView::m_MotionType,
               {{"Horizontal", MotionType::Horizontal}, {"Vertical", MotionType::Vertical}})
        .Field("m_MovementType", &ScrollView::m_MovementType,
               {{"Unrestricted", engine::MovementType::Unrestricted},
                {"Elastic", engine::MovementType::Elastic},
                {"Clamped", engine::MovementType::Clamped}})
        .Field("m_Elasticity", &ScrollView::m_Elasticity)
        .Field("m_Inertia", &ScrollView::m_Inertia)
        .Field("m_DecelerationRate", &ScrollView::m_DecelerationRate)
        .Field("m_ScrollSensitivity", &ScrollView::m_ScrollSensitivity)
        .Field("m_Margin", &ScrollView::m_Margin)
        .Field("m_FixedCount", &ScrollView::m_FixedCount)
        .Field("m_ItemSize", &ScrollView::m_ItemSize)
        .Field("m_Space", &ScrollView::m_Space)
        .Field("m_Loop", &ScrollView::m_Loop)
        .Field("m_AutoAttach", &ScrollView::m_AutoAttach)
        .Field("m_AttachSnap", &ScrollView::m_AttachSnap)
        .Field("m_ScaleCurve", &ScrollView::m_ScaleCurve)
        .Field("m_ScaleAnimation", &ScrollView::m_ScaleAnimation)
        .Field("m_HorizontalScrollbar", &ScrollView::m_HorizontalScrollbar)
        .Field("m_VerticalScrollbar", &ScrollView::m_VerticalScrollbar)
        .Field("m_HorizontalScrollbarVisibility", &ScrollView::m_HorizontalScrollbarVisibility, visibility)
        .Field("m_VerticalScrollbarVisibility", &ScrollView::m_VerticalScrollbarVisibility, visibility)
        .Field("m_HorizontalScrollbarSpacing", &ScrollView::m_HorizontalScrollbarSpacing)
        .Field("m_VerticalScrollbarSpacing", &ScrollView::m_VerticalScrollbarSpacing);
}

// ScaleItems looks the curve up by distance from the viewport's centre divided by the viewport's
// length: full size at the centre, half size one whole viewport length away.
engine::AnimationCurve ScrollView::DefaultScaleAnimation()
{
    return engine::AnimationCurve({engine::Keyframe(0.0f, 1.0f), engine::Keyframe(1.0f, 0.5f)});
}

// ---- Settings that lay the list out again ----

void ScrollView::SetNumItems(int32_t num)
{
    // A negative count is taken as an empty list. The count is stored even when the list is not
    // set up yet, because RebuildList passes it in again once it is.
    m_NumItems = std::max(0, num);
    if (!Ready()) {
        return;
    }
    // A loop needs the full set of copies even for a few entries, since the same entry can show
    // more than once. Copies are not destroyed when the count shrinks; the surplus falls outside
    // the bound range and is switched off by FinishItems.
    const int32_t wanted = m_Loop ? m_MaxInit : std::min(m_NumItems, m_MaxInit);
    while (static_cast<int32_t>(m_VirtualItems.size()) < wanted) {
        CreateItem();
    }
    m_TotalLine = CeilDiv(m_NumItems, m_FixedCount);
    SizeContent();
    UpdatePosition(true);
}

void ScrollView::SetPrefab(engine::RectTransform* prefab)
{
    m_Prefab = engine::Ref<engine::RectTransform>(prefab);
    // The copies were made from the old template, so they go before new ones are created. Their
    // number, m_MaxInit, is not worked out again here; that happens in RebuildList, which
    // ResetList brings about.
    for (ItemInfo& item : m_VirtualItems) {
        if (engine::RectTransform* rect = item.transform.TryGet()) {
            engine::Object::Destroy(rect->gameObject());
        }
    }
    m_VirtualItems.clear();
    if (prefab) {
        m_ItemSize = prefab->rect().Size();
        // The template itself must not show in the list; FinishItems switches on the copies that
        // are in use.
        prefab->gameObject().SetActive(false);
    }
}

void ScrollView::SetLoop(bool isLoop)
{
    // A list that did not loop may hold fewer copies than m_MaxInit, because SetNumItems stops at
    // the number of entries; the ring needs the rest before it is bound.
    if (isLoop && Ready()) {
        while (static_cast<int32_t>(m_VirtualItems.size()) < m_MaxInit) {
            CreateItem();
        }
    }
    m_Loop = isLoop;
    if (Ready()) {
        UpdatePosition(true);
    }
}

void ScrollView::ResetList()
{
    // Ready is false from here on, so binding stops until LateUpdate finds a viewport with a size
    // and runs RebuildList, which reads the template and the viewport anew.
    m_HasInit = false;
}

void ScrollView::SetContent(engine::RectTransform* content)
{
    m_Content = engine::Ref<engine::RectTransform>(content);
}

void ScrollView::SetViewport(engine::RectTransform* viewport)
{
    m_ViewPort = engine::Ref<engine::RectTransform>(viewport);
    m_LayoutDirty = true;
}

Scrollbar* ScrollView::horizontalScrollbar() const
{
    return m_HorizontalScrollbar.TryGet();
}

Scrollbar* ScrollView::verticalScrollbar() const
{
    return m_VerticalScrollbar.TryGet();
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar)
{
    // The hook id belongs to the old bar's event, so it has to be removed before the reference is
    // replaced. A disabled list does not hook the new bar here; OnEnable does it later.
    UnhookScrollbar(m_HorizontalScrollbar.TryGet(), m_HorizontalHook);
    m_HorizontalScrollbar = engine::Ref<Scrollbar>(bar);
    if (IsActiveAndEnabled()) {
        HookScrollbar(bar, 0, m_HorizontalHook);
    }
    m_LayoutDirty = true;
}

void ScrollView::SetVerticalScrollbar(Scrollbar* bar)
{
    UnhookScrollbar(m_VerticalScrollbar.TryGet(), m_VerticalHook);
    m_VerticalScrollbar = engine::Ref<Scrollbar>(bar);
    if (IsActiveAndEnabled()) {
        HookScrollbar(bar, 1, m_VerticalHook);
    }
    m_LayoutDirty = true;
}

void ScrollView::SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility)
{
    m_HorizontalScrollbarVisibility = visibility;
    m_LayoutDirty = true;
}

void ScrollView::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility)
{
    m_VerticalScrollbarVisibility = visibility;
    m_LayoutDirty = true;
}

// ---- Set-up ----

float ScrollView::ViewSize() const
{
    const engine::RectTransform* view = viewport();
    return view ? view->rect().Size()[Axis()] : 0.0f;
}

bool ScrollView::Ready() const
{
    // Guards the binding code, which uses these references without further checks; m_HasInit
    // stands for a finished RebuildList.
    return m_HasInit && m_Content && m_Prefab && m_ViewPort;
}

void ScrollView::RebuildList()
{
    engine::RectTransform* content = m_Content.TryGet();
    // With anchor and pivot at the top left, the content's anchored position is near zero at the
    // start of the list, x falls as a horizontal list advances and y rises as a vertical one does.
    // GetLoopIndex, PlaceItem and LinePosition count on these signs.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    content->SetPivot({0.0f, 1.0f});
    // Passing the same template again clears copies left from an earlier set-up and reads the item
    // size, which the cell below depends on.
    SetPrefab(m_Prefab.TryGet());
    m_FixedCount = std::max(1, m_FixedCount);
    const float cell = CellSize(Axis());
    if (cell <= 0.0f) {
        // Without a size the lines would never end; the list stays empty until it is set up again.
        engine::Log::Error("ScrollView '" + gameObject().Name() +
                           "': its item template has no size along the list; give the template a size and "
                           "call ResetList");
        // Counting as set up keeps LateUpdate from trying again and logging the same error each
        // frame; with m_MaxInit at 0 no item is created or bound.
        m_HasInit = true;
        m_MaxInit = 0;
        return;
    }
    m_MaxInit = m_FixedCount * (static_cast<int32_t>(std::ceil(ViewSize() / cell)) + 1);
    // A layout group left on would arrange the children itself and override the positions
    // PlaceItem sets.
    if (engine::Ref<engine::LayoutGroup> layout = content->gameObject().GetComponent<engine::LayoutGroup>()) {
        layout->SetEnabled(false);
    }
    tmpContains.reserve(static_cast<std::size_t>(m_MaxInit));
    tmpPool.reserve(static_cast<std::size_t>(m_MaxInit));
    m_VirtualItems.reserve(static_cast<std::size_t>(m_MaxInit));
    m_CurLine = 0;
    // Must come before SetNumItems, which returns early while Ready is false and would then create
    // no items.
    m_HasInit = true;
    SetNumItems(m_NumItems);
}

void ScrollView::CreateItem()
{
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(engine::Ref<engine::GameObject>(m_Prefab->gameObject()), *m_Content);
    auto* rect = dynamic_cast<engine::RectTransform*>(&copy->transform());
    if (!rect) {
        throw std::runtime_error("ScrollView '" + gameObject().Name() +
                                 "': the item template has no RectTransform; give the template's prefab one");
    }
    rect->SetLocalScale(glm::vec3(1.0f));
    // Anchored at the content's top left and centred on its pivot, the copy is placed by its
    // middle; this is where the half cell in PlaceItem comes from. The centred pivot also lets
    // ScaleItems resize it without shifting its middle.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    // Stays off until FinishItems finds it bound to an entry.
    copy->SetActive(false);
    ItemInfo item;
    item.transform = engine::Ref<engine::RectTransform>(rect);
    m_VirtualItems.push_back(item);
}

void ScrollView::SizeContent()
{
    const engine::RectTransform* viewRect = viewport();
    engine::RectTransform* content = m_Content.TryGet();
    if (!viewRect || !content) {
        return;
    }
    const float lines = static_cast<float>(m_TotalLine);
    const float across = static_cast<float>(m_FixedCount);
    const glm::vec2 view = viewRect->rect().Size();
    const float left = static_cast<float>(m_Margin.Left);
    const float right = static_cast<float>(m_Margin.Right);
    const float top = static_cast<float>(m_Margin.Top);
    const float bottom = static_cast<float>(m_Margin.Bottom);
    glm::vec2 size(0.0f);
    if (m_MotionType == MotionType::Horizontal) {
        // Along the scroll there is one space fewer than there are lines: 5 lines of 100 with a
        // space of 10 and margins of 20 + 20 give 40 + 500 + 40 = 580. Across it, the content is
        // at least as large as the viewport.
        size.x = left + right + m_ItemSize.x * lines + m_Space.x * (lines - 1.0f);
        size.y = std::max(view.y, top + bottom + m_ItemSize.y * across + m_Space.y * (across - 1.0f));
    } else {
        size.x = std::max(view.x, left + right + m_ItemSize.x * across + m_Space.x * (across - 1.0f));
        size.y = top + bottom + m_ItemSize.y * lines + m_Space.y * (lines - 1.0f);
    }
    content->SetSizeDelta(size);
}

// ---- Binding items to entries ----

int32_t ScrollView::GetLoopPosition(int32_t index, int32_t length)
{
    if (length <= 0) {
        return 0;
    }
    if (index < 0) {
        return ((index + 1) % length) + length - 1;
    }
    if (index > length - 1) {
        return index % length;
    }
    return index;
}

int32_t ScrollView::GetLoopIndex(float offset) const
{
    const engine::RectTransform* content = m_Content.TryGet();
    if (!content) {
        return 0;
    }
    const int axis = Axis();
    const float cell = CellSize(axis);
    if (cell <= 0.0f) {
        return 0;
    }
    const float p = std::nearbyint(content->AnchoredPosition()[axis]) + offset;
    double line = 0.0;
    if (m_Loop) {
        // A loop has no first line, so the result may be negative: a vertical content at -30 with
        // cells of 110 is at line -1. The margin is left out, as it is in PlaceItem and
        // LinePosition.
        line = std::floor((axis == 0 ? -p : p) / cell);
    } else if (axis == 0) {
        line = p >= 0.0f ? 0.0 : std::floor(std::abs(p + static_cast<float>(m_Margin.Left)) / cell);
    } else {
        line = p < 0.0f ? 0.0 : std::floor(std::abs(p - static_cast<float>(m_Margin.Top)) / cell);
    }
    // Converting a double outside the range of int32_t is undefined, so the value is limited
    // first.
    return static_cast<int32_t>(std::clamp(line, -1.0e9, 1.0e9));
}

void ScrollView::UpdatePosition(bool force)
{
    if (!Ready()) {
        return;
    }
    const int32_t line = GetLoopIndex(0.0f);
    // Most of the cost of scrolling is saved here: until the first line changes, the bound items
    // are still the right ones. Setters pass force because the entries may differ even though the
    // line does not.
    if (line == m_CurLine && !force) {
        return;
    }
    m_StartIdx = m_FixedCount * line;
    m_EndIdx = m_StartIdx + m_MaxInit;
    m_CurLine = line;
    if (!m_Loop && m_EndIdx >= m_NumItems) {
        m_EndIdx = m_NumItems;
    }
    // The order matters: SortItems finds the copies that can stay and those that are free,
    // BindLines fills the gaps from the free ones, and FinishItems switches objects and tells
    // listeners after the whole range is settled.
    SortItems();
    BindLines(force);
    FinishItems();
}

void ScrollView::SortItems()
{
    // Slot i stands for virtual index m_StartIdx + i. The slots and the pool point into
    // m_VirtualItems, so they are filled anew on each pass, and no item may be added between here
    // and BindLines.
    tmpContains.assign(static_cast<std::size_t>(m_MaxInit), nullptr);
    tmpPool.clear();
    m_PoolNext = 0;
    for (ItemInfo& item : m_VirtualItems) {
        item.renderable = false;
        if (item.virtualIndex != ItemInfo::kUnbound && item.virtualIndex >= m_StartIdx &&
            item.virtualIndex < m_EndIdx) {
            tmpContains[static_cast<std::size_t>(item.virtualIndex - m_StartIdx)] = &item;
            item.active = true;
        } else {
            // A free item keeps its virtualIndex and position. If that index comes back into range
            // before the item is reused, it is switched on again without a new binding.
            item.active = false;
            tmpPool.push_back(&item);
        }
    }
}

void ScrollView::BindLines(bool force)
{
    for (int32_t line = m_CurLine;; ++line) {
        const int32_t first = m_StartIdx + (line - m_CurLine) * m_FixedCount;
        if (first >= m_EndIdx) {
            return;
        }
        for (int32_t k = 0; k < m_FixedCount && first + k < m_EndIdx; ++k) {
            const int32_t v = first + k;
            if (ItemInfo* bound = tmpContains[static_cast<std::size_t>(v - m_StartIdx)]) {
                bound->active = true;
                // An item that stays is already in place, so it is reported to listeners again
                // just for a forced pass.
                bound->renderable = force;
                continue;
            }
            // Fewer copies than the range asks for leaves the remaining entries unbound.
            if (m_PoolNext >= tmpPool.size()) {
                return;
            }
            ItemInfo& item = *tmpPool[m_PoolNext++];
            PlaceItem(item, line, k);
            UpdateIndex(item, v);
            item.active = true;
            item.renderable = true;
        }
    }
}

void ScrollView::FinishItems()
{
    for (ItemInfo& item : m_VirtualItems) {
        engine::RectTransform* rect = item.transform.TryGet();
        if (!rect) {
            continue;
        }
        // The object is switched before the event is raised, so a listener receives an item that
        // is already active. Comparing first avoids needless switching while scrolling.
        if (rect->gameObject().ActiveSelf() != item.active) {
            rect->gameObject().SetActive(item.active);
        }
        if (item.renderable) {
            m_OnItemRender.Invoke(item.actualIndex, *rect);
        }
        item.renderable = false;
    }
}

void ScrollView::PlaceItem(ItemInfo& item, int32_t line, int32_t column) const
{
    const float l = static_cast<float>(line);
    const float k = static_cast<float>(column);
    const float left = static_cast<float>(m_Margin.Left);
    const float top = static_cast<float>(m_Margin.Top);
    glm::vec2 at(0.0f);
    if (m_MotionType == MotionType::Horizontal) {
        at.x = l * m_Space.x + (l + 0.5f) * m_ItemSize.x + (m_Loop ? 0.0f : left);
        at.y = -(k * m_Space.y + (k + 0.5f) * m_ItemSize.y) - top;
    } else {
        at.x = k * m_Space.x + (k + 0.5f) * m_ItemSize.x + left;
        at.y = -(l * m_Space.y + (l + 0.5f) * m_ItemSize.y) - (m_Loop ? 0.0f : top);
    }
    item.transform->SetAnchoredPosition(at);
}

void ScrollView::UpdateIndex(ItemInfo& item, int32_t v) const
{
    item.virtualIndex = v;
    if (m_NumItems == 0) {
        item.actualIndex = 0;
        return;
    }
    // virtualIndex may run below zero or past the end in a loop; actualIndex is the entry it
    // stands for, and it is what listeners are given.
    item.actualIndex = GetLoopPosition(v, m_NumItems);
    // 16 characters hold the longest int32_t, 11 with its sign, and the closing zero. Comparing
    // through a view means that a string is built just when the name changes.
    char name[16];
    const int length = std::snprintf(name, sizeof name, "%d", item.actualIndex);
    engine::GameObject& object = item.transform->gameObject();
    if (object.Name() != std::string_view(name, static_cast<std::size_t>(length))) {
        object.SetName(std::string(name, static_cast<std::size_t>(length)));
    }
}

// ---- Scrolling to a line ----

void ScrollView::ScrollTo(int32_t index, float duration)
{
    // Drops the remaining speed, which would otherwise act again when the scroll ends. This sets
    // up the movement; RunAutoScroll carries it out from LateUpdate on. The target is fixed now,
    // so later changes to sizes or margins do not move it.
    m_Velocity = glm::vec2(0.0f);
    autoScrollState.Enable = true;
    autoScrollState.Duration = duration;
    autoScrollState.StartTime = engine::Time::UnscaledTime();
    autoScrollState.EndScrollPosition = CalculateClosestPosition(index);
}

int32_t ScrollView::GetClosestLoopIndex(int32_t index) const
{
    const int32_t n = m_NumItems;
    if (n <= 0) {
        return 0;
    }
    if (!m_Loop) {
        // Without a ring to go round, the way to an entry is straight to its line.
        return std::clamp(index, 0, n - 1) / m_FixedCount;
    }
    const int32_t i = GetLoopPosition(index, n);
    const int32_t c = GetLoopPosition(m_CurLine, n);
    int32_t d = i - c;
    if (std::abs(d) > n / 2) {
        d = (n - std::abs(d)) * (d > 0 ? -1 : 1);
    }
    return m_CurLine + d;
}

glm::vec2 ScrollView::LinePosition(int32_t line) const
{
    const float l = static_cast<float>(line);
    if (m_MotionType == MotionType::Horizontal) {
        const float left = m_Loop ? 0.0f : static_cast<float>(m_Margin.Left);
        return {-(left + m_ItemSize.x * l + m_Space.x * (l - 1.0f)), 0.0f};
    }
    const float top = m_Loop ? 0.0f : static_cast<float>(m_Margin.Top);
    return {0.0f, top + m_ItemSize.y * l + m_Space.y * (l - 1.0f)};
}

glm::vec2 ScrollView::CalculateClosestPosition(int32_t index) const
{
    int32_t line = 0;
    if (index == kClosestLine) {
        line = m_MotionType == MotionType::Horizontal ? GetLoopIndex(-0.5f * CellSize(0))
                                                      : GetLoopIndex(0.5f * CellSize(1));
    } else {
        line = GetClosestLoopIndex(index);
    }
    return LinePosition(line);
}

// ---- The frame ----

void ScrollView::OnEnable()
{
    // A viewport that was set is kept; otherwise a child of that name is used, and failing that
    // the object's own rectangle.
    if (!m_ViewPort) {
        engine::Ref<engine::Transform> child = transform().Find("Viewport");
        auto* rect = child ? dynamic_cast<engine::RectTransform*>(child.TryGet()) : nullptr;
        m_ViewPort = engine::Ref<engine::RectTransform>(rect ? rect : RectTransformOrNull());
    }
    HookScrollbar(m_HorizontalScrollbar.TryGet(), 0, m_HorizontalHook);
    HookScrollbar(m_VerticalScrollbar.TryGet(), 1, m_VerticalHook);
    m_LayoutDirty = true;
}

void ScrollView::OnDisable()
{
    // The hooks call back into this object, so they are taken off while it is disabled. A drag is
    // dropped as well, or the list would still count as held when it is enabled again.
    UnhookScrollbar(m_HorizontalScrollbar.TryGet(), m_HorizontalHook);
    UnhookScrollbar(m_VerticalScrollbar.TryGet(), m_VerticalHook);
    m_Dragging = false;
    m_Velocity = glm::vec2(0.0f);
    m_LayoutDirty = true;
}

void ScrollView::LateUpdate()
{
    engine::RectTransform* content = m_Content.TryGet();
    engine::RectTransform* view = viewport();
    if (!content || !view) {
        return;
    }
    // The number of copies depends on the viewport's length, so set-up waits until it has a size.
    if (!m_HasInit && m_Prefab && view->rect().Width > 0.0f && view->rect().Height > 0.0f) {
        RebuildList();
    }
    EnsureLayout();
    UpdateBounds();
    UpdateScrollbarVisibility();
    // Showing or hiding a bar can resize the viewport, so the bounds that decided it are out of
    // date by now and are read again before the offset is taken.
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    const float dt = engine::Time::UnscaledDeltaTime();
    // A ScrollTo has priority over spring and inertia. While a finger holds the list neither of
    // these runs, and OnDrag alone places the content.
    if (autoScrollState.Enable) {
        RunAutoScroll(engine::Time::UnscaledTime());
    } else if (!m_Dragging && (offset != glm::vec2(0.0f) || m_Velocity != glm::vec2(0.0f))) {
        Settle(dt, offset);
    }
    // Tracks the finger's speed for the coasting after release, smoothed over frames: at dt = 1/60
    // the velocity takes on about a sixth of the difference. It must run before AfterMove, which
    // overwrites m_PrevPosition.
    if (m_Dragging && m_Inertia && dt > 0.0f) {
        const glm::vec2 moved = (content->AnchoredPosition() - m_PrevPosition) / dt;
        m_Velocity += (moved - m_Velocity) * Clamp01(dt * 10.0f);
    }
    AfterMove(offset);
}

void ScrollView::RunAutoScroll(float now)
{
    // FLT_MIN keeps a duration of zero from dividing by zero; the first moment after the start
    // then gives t = 1.
    const float t = Clamp01((now - autoScrollState.StartTime) / std::max(autoScrollState.Duration, FLT_MIN));
    const float e = Clamp01(EaseInOutCubic(t));
    const glm::vec2 current = m_Content->AnchoredPosition();
    // Each step covers the share e of the way still left, not of the whole way, so the list closes
    // in faster than the curve alone: with 100 to go, e = 0.5 leaves 50 and a following e = 0.6
    // leaves 20.
    glm::vec2 position = current + (autoScrollState.EndScrollPosition - current) * e;
    const int axis = Axis();
    // Within one unit the scroll ends exactly on the target, which lets Settle and its edge check
    // take over again.
    if (std::abs(autoScrollState.EndScrollPosition[axis] - position[axis]) <= 1.0f) {
        position = autoScrollState.EndScrollPosition;
        autoScrollState.Enable = false;
    }
    SetContentAnchoredPosition(position);
}

// Released: spring back inside the edges, or coast and slow down; a snapping list starts its snap.
void ScrollView::Settle(float dt, glm::vec2 offset)
{
    const int axis = Axis();
    const glm::vec2 current = m_Content->AnchoredPosition();
    glm::vec2 position = current;
    if (m_MovementType == engine::MovementType::Elastic && offset[axis] != 0.0f) {
        if (m_AutoAttach) {
            ScrollTo(kClosestLine, m_AttachSnap.Duration);
        } else {
            float speed = m_Velocity[axis];
            // offset is the way back to the edge, so position + offset is the resting place.
            // SmoothDamp updates speed through the reference, and it is stored to carry the
            // movement on in the next frame.
            position[axis] = engine::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                m_Elasticity, std::numeric_limits<float>::infinity(), dt);
            m_Velocity[axis] = speed;
        }
    } else if (m_Inertia) {
        // Raising the rate to the power dt makes the slowing independent of the frame rate: at a
        // rate of 0.1, a tenth of the speed is left after one second, however many frames it took.
        m_Velocity.x *= std::pow(m_DecelerationRate, dt);
        m_Velocity.y *= std::pow(m_DecelerationRate, dt);
        // The squared length is compared, so the list stops below a speed of about 3.2 units a
        // second and does not creep on.
        if (m_Velocity.x * m_Velocity.x + m_Velocity.y * m_Velocity.y < 10.0f) {
            m_Velocity = glm::vec2(0.0f);
        }
        position += m_Velocity * dt;
        if (m_AutoAttach && std::hypot(m_Velocity.x, m_Velocity.y) < m_AttachSnap.VelocityThreshold) {
            ScrollTo(kClosestLine, m_AttachSnap.Duration);
        }
    } else {
        m_Velocity = glm::vec2(0.0f);
    }
    // ScrollTo clears the velocity, so when a snap has just started this frame's step is dropped
    // and RunAutoScroll moves the content from the next frame.
    if (m_Velocity != glm::vec2(0.0f)) {
        if (m_MovementType == engine::MovementType::Clamped) {
            // Brings a step that went past an edge back to it. The bounds still describe the
            // position in current, so the planned move is passed as the delta.
            position += CalculateOffset(position - current);
        }
        SetContentAnchoredPosition(position);
    }
}

void ScrollView::AfterMove(glm::vec2 offset)
{
    const glm::vec2 position = m_Content->AnchoredPosition();
    // Nothing moved and nothing was resized, so listeners are not told and items are not checked.
    if (m_ViewBounds == m_PrevViewBounds && m_ContentBounds == m_PrevContentBounds &&
        position == m_PrevPosition) {
        return;
    }
    UpdateScrollbars(offset);
    m_OnValueChanged.Invoke(normalizedPosition());
    // Recorded after the listeners ran, so a listener that moves the content does not cause
    // another event in the next frame by that alone. UpdatePosition then reads the content where
    // they left it.
    UpdatePrevData();
    UpdatePosition(false);
    if (m_ScaleCurve) {
        ScaleItems();
    }
}

void ScrollView::ScaleItems()
{
    engine::RectTransform* view = viewport();
    const float viewSize = ViewSize();
    if (!view || viewSize <= 0.0f) {
        return;
    }
    const int axis = Axis();
    const glm::mat4 toView = view->WorldToLocalMatrix();
    const float centre = view->rect().Center()[axis];
    for (ItemInfo& item : m_VirtualItems) {
        engine::RectTransform* rect = item.transform.TryGet();
        if (!item.active || !rect) {
            continue;
        }
        const glm::vec2 local = rect->rect().Center();
        // Both centres are compared in the viewport's space, so the scale of the parents does not
        // matter. Scaling an item leaves its own centre in place, so one frame's scale does not
        // feed into the next frame's distance.
        const glm::vec4 at = toView * rect->LocalToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f);
        const float scale = m_ScaleAnimation.Evaluate(std::abs(at[axis] - centre) / viewSize);
        rect->SetLocalScale(glm::vec3(scale));
    }
}

void ScrollView::UpdatePrevData()
{
    m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : glm::vec2(0.0f);
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// ---- Bounds and position ----

void ScrollView::EnsureLayout()
{
    if (m_LayoutDirty) {
        // Cleared first, so that a request made during the layout stays for the next call.
        m_LayoutDirty = false;
        LayoutScrollbars();
    }
}

void ScrollView::UpdateBounds()
{
    engine::RectTransform* view = viewport();
    engine::RectTransform* content = m_Content.TryGet();
    if (!view) {
        return;
    }
    // The view comes first because the content's bounds are worked out from it.
    m_ViewBounds = engine::ScrollBounds::OfView(*view);
    m_ContentBounds =
        content ? engine::ScrollBounds::OfContent(*view, *content, m_ViewBounds) : engine::ScrollBounds{};
}

// Returns what must be added, after moving by delta, to bring the content back to the edge it
// left. With a view from 0 to 400 and a content from 0 to 1000, a delta of 50 puts the left edge
// at 50 and gives -50. Unrestricted movement has no edges, so its offset is zero.
glm::vec2 ScrollView::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset(0.0f);
    if (m_MovementType == engine::MovementType::Unrestricted) {
        return offset;
    }
    const glm::vec2 min = m_ContentBounds.Min + delta;
    const glm::vec2 max = m_ContentBounds.Max + delta;
    if (m_MotionType == MotionType::Horizontal) {
        // The tolerance absorbs rounding; without it a resting list could keep a tiny offset, and
        // LateUpdate would go on calling Settle.
        if (min.x > m_ViewBounds.Min.x + kEdgeTolerance) {
            offset.x = m_ViewBounds.Min.x - min.x;
        } else if (max.x < m_ViewBounds.Max.x - kEdgeTolerance) {
            offset.x = m_ViewBounds.Max.x - max.x;
        }
    } else {
        if (max.y < m_ViewBounds.Max.y - kEdgeTolerance) {
            offset.y = m_ViewBounds.Max.y - max.y;
        } else if (min.y > m_ViewBounds.Min.y + kEdgeTolerance) {
            offset.y = m_ViewBounds.Min.y - min.y;
        }
    }
    return offset;
}

void ScrollView::SetContentAnchoredPosition(glm::vec2 position)
{
    const glm::vec2 current = m_Content->AnchoredPosition();
    const int across = 1 - Axis();
    // The list scrolls along one axis; whatever the caller worked out for the other is discarded
    // here.
    position[across] = current[across];
    if (position != current) {
        m_Content->SetAnchoredPosition(position);
        // Callers go on to use the bounds for offsets and scrollbars, so they have to match the
        // new position.
        UpdateBounds();
    }
}

float ScrollView::NormalizedOn(int axis)
{
    UpdateBounds();
    const float contentSize = m_ContentBounds.Size()[axis];
    const float viewSize = m_ViewBounds.Size()[axis];
    // Nothing to scroll: dividing by a size difference of zero or less would make no sense, so the
    // result is one of the two ends.
    if (contentSize <= viewSize) {
        return m_ViewBounds.Min[axis] > m_ContentBounds.Min[axis] ? 1.0f : 0.0f;
    }
    // The hidden part before the view over the whole hidden length: a view from 0 to 400 over a
    // content from -150 to 850 gives 150 / 600 = 0.25. On the vertical axis it counts from the
    // bottom, so 1 is the top of the list.
    return (m_ViewBounds.Min[axis] - m_ContentBounds.Min[axis]) / (contentSize - viewSize);
}

void ScrollView::SetNormalizedPosition(glm::vec2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollView::SetNormalizedPosition(float value, int axis)
{
    engine::RectTransform* content = m_Content.TryGet();
    if (!content) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    if (engine::ScrollBounds::MoveToNormalized(*content, m_ViewBounds, m_ContentBounds, value, axis)) {
        // Left alone, the old speed would carry the content away from the position just asked for.
        m_Velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

// ---- Pointer input ----

void ScrollView::OnInitializePotentialDrag(engine::PointerEventData& eventData)
{
    if (eventData.Button == engine::PointerButton::Left) {
        // Pressing on a coasting list stops it even if no drag follows.
        m_Velocity = glm::vec2(0.0f);
    }
}

void ScrollView::OnBeginDrag(engine::PointerEventData& eventData)
{
    engine::RectTransform* view = viewport();
    if (eventData.Button != engine::PointerButton::Left || !IsActiveAndEnabled() || !m_Content || !view) {
        return;
    }
    UpdateBounds();
    m_PointerStartLocalCursor =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.Position)
            .value_or(glm::vec2(0.0f));
    // OnDrag measures from these two starting points, so both are taken at the same moment.
    m_ContentStartPosition = m_Content->AnchoredPosition();
    // The finger takes over from a snap or ScrollTo under way.
    autoScrollState.Enable = false;
    m_Dragging = true;
}

void ScrollView::OnDrag(engine::PointerEventData& eventData)
{
    engine::RectTransform* view = viewport();
    if (!m_Dragging || eventData.Button != engine::PointerButton::Left || !IsActiveAndEnabled() ||
        !m_Content || !view) {
        return;
    }
    const std::optional<glm::vec2> cursor =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.Position);
    // Without a point on the viewport's plane the content stays where the last event put it.
    if (!cursor) {
        return;
    }
    UpdateBounds();
    // Taken from the start of the drag and not from the last event, so errors do not add up and
    // the content meets the finger again after an overshoot.
    glm::vec2 position = m_ContentStartPosition + (*cursor - m_PointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
    // Puts the content on the edge it passed. For elastic movement, RubberDelta of the overshoot
    // is then taken off, which lets the content give way past the edge; clamped movement stays on
    // it.
    position += offset;
    if (m_MovementType == engine::MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= engine::ScrollBounds::RubberDelta(offset[axis], m_ViewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(engine::PointerEventData& eventData)
{
    if (eventData.Button == engine::PointerButton::Left) {
        // The velocity gathered in LateUpdate is kept on purpose: Settle coasts or snaps with it
        // from the next frame.
        m_Dragging = false;
    }
}

void ScrollView::OnScroll(engine::PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !m_Content) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    glm::vec2 delta = eventData.ScrollDelta;
    // A vertical content advances with rising y, the reverse of the wheel's sign.
    delta.y = -delta.y;
    if (m_MotionType == MotionType::Vertical) {
        // The stronger direction drives the list's one axis, so a sideways wheel works on a
        // vertical list too: a delta of (3, 1) scrolls by 3.
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    } else {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    glm::vec2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == engine::MovementType::Clamped) {
        // An elastic list may go past the edge here; Settle pulls it back in a later LateUpdate.
        position += CalculateOffset(position - m_Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// ---- Scrollbars ----

void ScrollView::HookScrollbar(Scrollbar* bar, int axis, int& hook)
{
    // 0 stands for no hook, so calling this again for a hooked bar does not register a second
    // listener.
    if (!bar || hook != 0) {
        return;
    }
    hook = bar->onValueChanged().Add([this, axis](float value) { SetNormalizedPosition(value, axis); });
}

void ScrollView::UnhookScrollbar(Scrollbar* bar, int& hook)
{
    if (bar && hook != 0) {
        bar->onValueChanged().Remove(hook);
    }
    // Reset even when the bar is gone, or a new bar could not be hooked afterwards.
    hook = 0;
}

bool ScrollView::NeedsScroll(int axis) const
{
    // The small allowance keeps a content that just fits from switching the bar on and off through
    // rounding.
    return m_ContentBounds.Size()[axis] > m_ViewBounds.Size()[axis] + 0.01f;
}

void ScrollView::UpdateScrollbars(glm::vec2 offset)
{
    Scrollbar* bars[2] = {horizontalScrollbar(), verticalScrollbar()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) {
            continue;
        }
        const float contentSize = m_ContentBounds.Size()[axis];
        const float viewSize = m_ViewBounds.Size()[axis];
        // The handle shows the visible share and shrinks when the list is pulled past its edge: a
        // view of 400 over 1000 gives 0.4, and 100 past the edge gives 0.3.
        bar->SetSize(contentSize > 0.0f ? Clamp01((viewSize - std::abs(offset[axis])) / contentSize) : 1.0f);
        // Setting the value with notice would call SetNormalizedPosition through the hook, which
        // moves the content and clears its speed in the middle of a scroll.
        bar->SetValueWithoutNotify(NormalizedOn(axis));
    }
}

void ScrollView::UpdateScrollbarVisibility()
{
    const ScrollbarVisibility modes[2] = {m_HorizontalScrollbarVisibility, m_VerticalScrollbarVisibility};
    Scrollbar* bars[2] = {horizontalScrollbar(), verticalScrollbar()};
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis] || modes[axis] == ScrollbarVisibility::Permanent) {
            continue;
        }
        engine::GameObject& object = bars[axis]->gameObject();
        const bool wanted = NeedsScroll(axis);
        if (object.ActiveSelf() != wanted) {
            object.SetActive(wanted);
            changed = true;
        }
    }
    if (changed) {
        LayoutScrollbars();
    }
}

// With AutoHideAndExpandViewport a shown bar takes its room (and its spacing) from the viewport's edge.
void ScrollView::LayoutScrollbars()
{
    engine::RectTransform* view = m_ViewPort.TryGet();
    // The offsets below are measured against the parent's edges, so they make sense just for a
    // viewport that is a direct child of this object and not the object's own rectangle.
    if (!view || view == RectTransformOrNull() || view->Parent().TryGet() != &transform()) {
        return;
    }
    glm::vec2 offsetMin = view->OffsetMin();
    glm::vec2 offsetMax = view->OffsetMax();
    if (Scrollbar* bar = verticalScrollbar();
        bar && m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport) {
        auto* rect = bar->RectTransformOrNull();
        const bool shown = bar->gameObject().ActiveSelf() && rect && rect->Parent().TryGet() == &transform();
        // A bar 20 wide with a spacing of 4 moves the right edge in by 24; a hidden bar, or one
        // placed under another parent, gives the edge back at 0.
        offsetMax.x = shown ? -(rect->rect().Width + m_VerticalScrollbarSpacing) : 0.0f;
    }
    if (Scrollbar* bar = horizontalScrollbar();
        bar && m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport) {
        auto* rect = bar->RectTransformOrNull();
        const bool shown = bar->gameObject().ActiveSelf() && rect && rect->Parent().TryGet() == &transform();
        offsetMin.y = shown ? rect->rect().Height + m_HorizontalScrollbarSpacing : 0.0f;
    }
    // Written just when it differs, so an unchanged layout does not touch the viewport.
    if (offsetMin != view->OffsetMin()) {
        view->SetOffsetMin(offsetMin);
    }
    if (offsetMax != view->OffsetMax()) {
        view->SetOffsetMax(offsetMax);
    }
}

} // namespace game
