#include "engine/ui/CanvasWalker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <vector>

namespace engine {

namespace {

// The enabled UI components of one object; a few fit without allocating.
class BehaviourList
{
public:
    void Add(UiBehaviour* behaviour)
    {
        if (m_Count < m_Small.size()) {
            m_Small[m_Count++] = behaviour;
            return;
        }
        if (m_More.empty()) {
            m_More.assign(m_Small.begin(), m_Small.end());
        }
        m_More.push_back(behaviour);
        ++m_Count;
    }
    std::span<UiBehaviour* const> Items() const
    {
        return m_More.empty() ? std::span<UiBehaviour* const>(m_Small.data(), m_Count)
                              : std::span<UiBehaviour* const>(m_More.data(), m_More.size());
    }

private:
    std::array<UiBehaviour*, 8> m_Small{};
    size_t m_Count = 0;
    std::vector<UiBehaviour*> m_More;
};

// Applies the groups of the objects above `transform`, the topmost first: a canvas drawn in a layer of its
// own still fades with the window around it.
void ApplyGroupsAbove(const Transform& transform, UiWalkState& state)
{
    const Transform* parent = transform.Parent().TryGet();
    if (!parent) {
        return;
    }
    ApplyGroupsAbove(*parent, state);
    const GameObject& object = parent->gameObject();
    for (int i = 1; i < object.ComponentCount(); ++i) {
        if (const auto* behaviour = dynamic_cast<const UiBehaviour*>(&object.ComponentAt(i));
            behaviour && behaviour->IsActiveAndEnabled()) {
            behaviour->ApplyToWalk(state);
        }
    }
}

} // namespace

void CanvasWalker::Walk(Canvas& canvas, CanvasVisitor& visitor)
{
    if (!canvas.IsActiveAndEnabled()) {
        return;
    }
    UiWalkState state;
    ApplyGroupsAbove(canvas.transform(), state);
    int depth = 0;
    WalkObject(canvas.gameObject(), true, state, visitor, depth);
}

void CanvasWalker::WalkObject(GameObject& object, bool start, UiWalkState state, CanvasVisitor& visitor,
                              int& depth)
{
    BehaviourList list;
    for (int i = 1; i < object.ComponentCount(); ++i) {
        if (auto* behaviour = dynamic_cast<UiBehaviour*>(&object.ComponentAt(i));
            behaviour && behaviour->IsActiveAndEnabled()) {
            list.Add(behaviour);
        }
    }
    const std::span<UiBehaviour* const> behaviours = list.Items();
    for (UiBehaviour* behaviour : behaviours) {
        if (Canvas* canvas = behaviour->AsCanvas()) {
            if (!start && !visitor.EnterCanvas(*canvas, canvas->IsSortingRoot())) {
                return;
            }
            state.NearestCanvas = canvas;
        }
    }
    for (UiBehaviour* behaviour : behaviours) {
        behaviour->ApplyToWalk(state);
    }
    state.Depth = depth++;
    visitor.Visit(object, behaviours, state);

    int clips = 0;
    for (UiBehaviour* behaviour : behaviours) {
        PixelRect clip;
        if (behaviour->ChildClip(clip)) {
            state.Clip = state.Clipped ? clip.Intersect(state.Clip) : clip;
            state.Clipped = true;
            visitor.PushClip(clip);
            ++clips;
        }
    }
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).gameObject();
        if (child.ActiveInHierarchy()) {
            WalkObject(child, false, state, visitor, depth);
        }
    }
    for (int i = 0; i < clips; ++i) {
        visitor.PopClip();
    }
}

} // namespace engine
