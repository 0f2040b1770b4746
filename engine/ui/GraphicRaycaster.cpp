#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

class RaycastVisitor final : public CanvasVisitor
{
public:
    RaycastVisitor(GraphicRaycaster& owner, glm::vec2 point, bool ignoreReversed,
                   std::vector<RaycastResult>& results)
        : m_Owner(owner), m_Point(point), m_IgnoreReversed(ignoreReversed), m_Results(results)
    {
    }

    void Visit(GameObject& object, std::span<UiBehaviour* const> behaviours,
               const UiWalkState& state) override
    {
        if (!state.BlocksRaycasts || (state.Clipped && !Inside(state.Clip))) {
            return;
        }
        for (UiBehaviour* behaviour : behaviours) {
            Graphic* graphic = behaviour->AsGraphic();
            if (!graphic || !graphic->RaycastTarget() || (m_IgnoreReversed && Reversed(*graphic)) ||
                !graphic->Raycast(m_Point)) {
                continue;
            }
            if (OwnerOf(object) != &m_Owner) {
                return;
            }
            RaycastResult hit;
            hit.Object = Ref<GameObject>(object);
            hit.Module = &m_Owner;
            hit.SortingOrder = state.NearestCanvas ? state.NearestCanvas->SortingOrder() : 0;
            hit.LayerSequence = state.NearestCanvas ? state.NearestCanvas->LayerSequence() : 0;
            hit.Depth = state.Depth;
            hit.ScreenPosition = m_Point;
            hit.WorldPosition = glm::vec3(m_Point, object.transform().Position().z);
            m_Results.push_back(hit);
            return;
        }
    }

    // Every canvas is walked, those of other raycasters too, so that depths count the whole draw order.
    bool EnterCanvas(Canvas& /*nested*/, bool /*ownLayer*/) override { return true; }

private:
    // The raycaster that answers for an object: the one of the nearest canvas above it that has one.
    static const GraphicRaycaster* OwnerOf(const GameObject& object)
    {
        for (const Transform* at = &object.transform(); at; at = at->Parent().TryGet()) {
            Ref<Canvas> canvas = at->GetComponent<Canvas>();
            if (!canvas || !canvas->IsActiveAndEnabled()) {
                continue;
            }
            if (Ref<GraphicRaycaster> raycaster = at->GetComponent<GraphicRaycaster>();
                raycaster && raycaster->IsActiveAndEnabled()) {
                return raycaster.TryGet();
            }
        }
        return nullptr;
    }

    bool Inside(const PixelRect& clip) const
    {
        return m_Point.x >= clip.Min.x && m_Point.y >= clip.Min.y && m_Point.x <= clip.Max.x &&
               m_Point.y <= clip.Max.y;
    }
    static bool Reversed(const Graphic& graphic)
    {
        const glm::vec3 facing = graphic.transform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return facing.z < 0.0f;
    }

    GraphicRaycaster& m_Owner;
    glm::vec2 m_Point;
    bool m_IgnoreReversed;
    std::vector<RaycastResult>& m_Results;
};

} // namespace

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& builder)
{
    builder.Field("m_IgnoreReversedGraphics", &GraphicRaycaster::m_IgnoreReversedGraphics);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const size_t first = results.size();
    RaycastVisitor visitor(*this, eventData.Position, m_IgnoreReversedGraphics, results);
    // From the root: a nested canvas's depths and the groups and masks above it come from the whole tree.
    CanvasWalker::Walk(canvas->RootCanvas(), visitor);
    RaycastResult::SortTopmostFirst(results, first);
}

} // namespace engine
