#include "engine/ui/Canvas.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/system/Screen.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int s_NextLayerSequence = 1;

// Draws every visited component into the canvas's list, with the masks' clips.
class DrawVisitor final : public CanvasVisitor
{
public:
    DrawVisitor(UiDrawList& list, UiMesh& mesh) : m_List(list), m_Mesh(mesh) {}

    void Visit(GameObject& /*object*/, std::span<UiBehaviour* const> behaviours,
               const UiWalkState& state) override
    {
        for (UiBehaviour* behaviour : behaviours) {
            if (const auto* mask = dynamic_cast<const Mask*>(behaviour); mask && !mask->ShowMaskGraphic()) {
                return;
            }
        }
        UiDrawContext context{m_List, m_Mesh, state};
        for (UiBehaviour* behaviour : behaviours) {
            behaviour->Draw(context);
        }
    }
    bool EnterCanvas(Canvas& /*nested*/, bool ownLayer) override { return !ownLayer; }
    void PushClip(const PixelRect& clip) override { m_List.PushClip(clip); }
    void PopClip() override { m_List.PopClip(); }

private:
    UiDrawList& m_List;
    UiMesh& m_Mesh;
};

} // namespace

Canvas::Canvas() = default;

Canvas::~Canvas()
{
    RemoveLayer();
}

void Canvas::Reflect(TypeBuilder<Canvas>& builder)
{
    builder
        .Field("m_RenderMode", &Canvas::m_RenderMode,
               {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                {"WorldSpace", CanvasRenderMode::WorldSpace}})
        .Field("m_Camera", &Canvas::m_WorldCamera)
        .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder)
        .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
        .Field("m_ScaleFactor", &Canvas::m_ScaleFactor)
        .Field("m_ReferencePixelsPerUnit", &Canvas::m_ReferencePixelsPerUnit);
}

void Canvas::SetRenderMode(CanvasRenderMode mode)
{
    m_RenderMode = mode;
    Refresh();
}

int Canvas::SortingOrder() const
{
    if (!m_OverrideSorting) {
        if (const Canvas* parent = ParentCanvas()) {
            return parent->SortingOrder();
        }
    }
    return m_SortingOrder;
}

void Canvas::SetSortingOrder(int order)
{
    m_SortingOrder = order;
    Refresh();
}

void Canvas::SetOverrideSorting(bool overrideSorting)
{
    m_OverrideSorting = overrideSorting;
    Refresh();
}

float Canvas::ScaleFactor() const
{
    if (const Canvas* parent = ParentCanvas()) {
        return parent->ScaleFactor();
    }
    if (Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        return scaler->ScaleFor(Screen::Width(), Screen::Height());
    }
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float scale)
{
    m_ScaleFactor = scale > 0.0f ? scale : 1.0f;
    Refresh();
}

bool Canvas::IsRootCanvas() const
{
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::RootCanvas()
{
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) {
        root = parent;
    }
    return *root;
}

bool Canvas::IsSortingRoot() const
{
    return m_OverrideSorting || IsRootCanvas();
}

int Canvas::LayerSequence() const
{
    const Canvas* layer = this;
    while (!layer->IsSortingRoot()) {
        layer = layer->ParentCanvas();
    }
    return layer->m_LayerSequence;
}

Canvas* Canvas::ParentCanvas() const
{
    for (Ref<Transform> at = transform().Parent(); at; at = at->Parent()) {
        if (Ref<Canvas> canvas = at->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
            return canvas.Get();
        }
    }
    return nullptr;
}

void Canvas::ApplyScreen()
{
    auto* rect = RectTransformOrNull();
    if (!rect || m_RenderMode == CanvasRenderMode::WorldSpace || !IsRootCanvas()) {
        return;
    }
    const float scale = ScaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Every frame: only what changed is written, so the tree's world matrices stay cached.
    if (rect->AnchorMin() != glm::vec2(0.0f) || rect->AnchorMax() != glm::vec2(0.0f)) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
    }
    if (rect->Pivot() != glm::vec2(0.5f)) {
        rect->SetPivot({0.5f, 0.5f});
    }
    if (rect->SizeDelta() != screen / scale) {
        rect->SetSizeDelta(screen / scale);
    }
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (rect->Rotation() != identity) {
        rect->SetRotation(identity);
    }
    glm::vec3 parentScale(1.0f);
    if (Ref<Transform> parent = rect->Parent()) {
        parentScale = parent->LossyScale();
    }
    if (rect->LocalScale() != glm::vec3(scale) / parentScale) {
        rect->SetLocalScale(glm::vec3(scale) / parentScale);
    }
    const glm::vec3 centre(screen * 0.5f, 0.0f);
    if (rect->Position() != centre) {
        rect->SetPosition(centre);
    }
}

void Canvas::BuildDrawList(UiDrawList& list)
{
    list.Clear();
    DrawVisitor visitor(list, m_Mesh);
    CanvasWalker::Walk(*this, visitor);
}

void Canvas::OnEnable()
{
    m_HookRuntime = &Runtime::Current();
    m_LayoutHook = m_HookRuntime->PhaseHooks(FramePhase::Layout).Add([this] { LayoutPhase(); });
    Refresh();
}

void Canvas::OnDisable()
{
    if (m_HookRuntime) {
        m_HookRuntime->PhaseHooks(FramePhase::Layout).Remove(m_LayoutHook);
        m_HookRuntime = nullptr;
    }
    RemoveLayer();
}

void Canvas::OnTransformParentChanged()
{
    Refresh();
}

void Canvas::Refresh()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    ApplyScreen();
    if (!IsSortingRoot()) {
        RemoveLayer();
        return;
    }
    const int order = RenderLayers::kOverlayOrder + m_SortingOrder;
    if (m_LayerId == 0) {
        Ref<Canvas> self(this);
        m_LayerId = RenderLayers::Add(
            [self](Renderer& renderer) {
                if (Canvas* canvas = self.TryGet()) {
                    canvas->DrawLayer(renderer);
                }
            },
            order);
        m_LayerSequence = s_NextLayerSequence++;
    } else if (order != m_LayerOrder) {
        RenderLayers::SetOrder(m_LayerId, order);
        m_LayerSequence = s_NextLayerSequence++;
    }
    m_LayerOrder = order;
}

void Canvas::LayoutPhase()
{
    Refresh();
}

void Canvas::DrawLayer(Renderer& renderer)
{
    BuildDrawList(m_DrawList);
    if (!m_DrawList.Empty()) {
        renderer.DrawUi(m_DrawList);
    }
}

void Canvas::RemoveLayer()
{
    if (m_LayerId != 0) {
        RenderLayers::Remove(m_LayerId);
        m_LayerId = 0;
    }
}

} // namespace engine
