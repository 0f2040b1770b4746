#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <typeinfo>

namespace engine {

namespace {

int s_NextLayerSequence = 1;
// Every mark takes the next count, so a canvas compares its last build with the marks since.
std::uint64_t s_ChangeCount = 1;
std::uint64_t s_AllChangedAt = 0;
std::uint64_t s_LastBuiltAt = 0;
#ifdef NDEBUG
bool s_CheckKeptLists = false;
#else
bool s_CheckKeptLists = true;
#endif

// Draws every visited component into the canvas's list, with the masks' clips, noting where each drawing
// component's triangles went when asked to.
class DrawVisitor final : public CanvasVisitor
{
public:
    DrawVisitor(UiDrawList& list, UiMesh& mesh, std::vector<Canvas::DrawnPart>* parts,
                std::vector<Canvas::KeptClip>* clips)
        : m_List(list), m_Mesh(mesh), m_Parts(parts), m_Clips(clips)
    {
    }

    bool HasText() const { return m_HasText; }

    void Visit(GameObject& /*object*/, std::span<UiBehaviour* const> behaviours,
               const UiWalkState& state) override
    {
        if (m_Clips) {
            for (UiBehaviour* behaviour : behaviours) {
                if (PixelRect clip; behaviour->ChildClip(clip)) {
                    m_Clips->push_back({Ref<UiBehaviour>(behaviour), clip});
                }
            }
        }
        for (UiBehaviour* behaviour : behaviours) {
            if (const auto* mask = dynamic_cast<const Mask*>(behaviour); mask && !mask->ShowMaskGraphic()) {
                return;
            }
        }
        UiDrawContext context{m_List, m_Mesh, state};
        for (UiBehaviour* behaviour : behaviours) {
            if (!behaviour->Draws()) {
                continue;
            }
            const auto firstVertex = static_cast<std::uint32_t>(m_List.Vertices().size());
            const auto firstIndex = static_cast<std::uint32_t>(m_List.Indices().size());
            behaviour->Draw(context);
            if (!m_HasText && dynamic_cast<const Text*>(behaviour)) {
                m_HasText = true;
            }
            if (m_Parts) {
                Note(*behaviour, state, firstVertex, firstIndex);
            }
        }
    }
    bool EnterCanvas(Canvas& /*nested*/, bool ownLayer) override { return !ownLayer; }
    void PushClip(const PixelRect& clip) override { m_List.PushClip(clip); }
    void PopClip() override { m_List.PopClip(); }

private:
    void Note(UiBehaviour& behaviour, const UiWalkState& state, std::uint32_t firstVertex,
              std::uint32_t firstIndex)
    {
        Canvas::DrawnPart part;
        part.Behaviour = Ref<UiBehaviour>(&behaviour);
        part.State = state;
        part.Serial = behaviour.DrawSerial();
        part.Matrix = behaviour.transform().LocalToWorldMatrix();
        if (const RectTransform* rect = behaviour.RectTransformOrNull()) {
            part.LocalRect = rect->rect();
        }
        part.FirstVertex = firstVertex;
        part.VertexCount = static_cast<std::uint32_t>(m_List.Vertices().size()) - firstVertex;
        part.FirstIndex = firstIndex;
        part.IndexCount = static_cast<std::uint32_t>(m_List.Indices().size()) - firstIndex;
        if (part.IndexCount > 0) {
            const UiBatch& last = m_List.Batches().back();
            part.Texture = last.Texture;
            part.InOneBatch = last.FirstIndex <= firstIndex;
        }
        m_Parts->push_back(part);
    }

    UiDrawList& m_List;
    UiMesh& m_Mesh;
    std::vector<Canvas::DrawnPart>* m_Parts;
    std::vector<Canvas::KeptClip>* m_Clips;
    bool m_HasText = false;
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
    MarkChanged(transform());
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
    MarkChanged(transform());
    Refresh();
}

void Canvas::SetOverrideSorting(bool overrideSorting)
{
    m_OverrideSorting = overrideSorting;
    MarkChanged(transform());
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
    MarkChanged(transform());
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
    Build(list, nullptr, nullptr);
}

void Canvas::Build(UiDrawList& list, std::vector<DrawnPart>* parts, std::vector<KeptClip>* clips)
{
    list.Clear();
    DrawVisitor visitor(list, m_Mesh, parts, clips);
    CanvasWalker::Walk(*this, visitor);
    m_HasText = visitor.HasText();
}

void Canvas::MarkChanged(const Transform& at)
{
    Mark(at, MarkWalk::StopAtMarked);
}

void Canvas::MarkMoved(const Transform& at)
{
    Mark(at, MarkWalk::Whole);
}

void Canvas::Mark(const Transform& at, MarkWalk walk)
{
    const std::uint64_t count = ++s_ChangeCount;
    bool found = false;
    for (const Transform* t = &at; t; t = t->Parent().TryGet()) {
        Canvas* canvas = CanvasOn(t->gameObject());
        if (!canvas) {
            continue;
        }
        // Marked since the last build of any canvas: every canvas above was marked with it then.
        if (walk == MarkWalk::StopAtMarked && canvas->m_ChangedAt > s_LastBuiltAt) {
            return;
        }
        canvas->m_ChangedAt = count;
        found = true;
    }
    if (!found) {
        s_AllChangedAt = count;
    }
}

Canvas* Canvas::CanvasOn(const GameObject& object)
{
    // A type test, not a cast: this runs at every level above every change.
    for (int i = 1; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (typeid(component) == typeid(Canvas)) {
            return static_cast<Canvas*>(&component);
        }
    }
    return nullptr;
}

void Canvas::MarkAllChanged()
{
    s_AllChangedAt = ++s_ChangeCount;
}

bool Canvas::NeedsRebuild() const
{
    if (!m_Built || m_ChangedAt > m_BuiltAt || s_AllChangedAt > m_BuiltAt) {
        return true;
    }
    // A nested canvas draws what its parents' marks may have moved or faded.
    for (Ref<Transform> at = transform().Parent(); at; at = at->Parent()) {
        if (Ref<Canvas> canvas = at->GetComponent<Canvas>(); canvas && canvas->m_ChangedAt > m_BuiltAt) {
            return true;
        }
    }
    if (m_HasText) {
        FontLibrary& fonts = FontLibrary::Instance();
        fonts.CheckAtlas();
        return fonts.Generation() != m_FontGeneration;
    }
    return false;
}

void Canvas::SetCheckKeptLists(bool check)
{
    s_CheckKeptLists = check;
}

void Canvas::Rebuild()
{
    m_BuiltAt = s_ChangeCount;
    s_LastBuiltAt = s_ChangeCount;
    m_Parts.clear();
    m_Clips.clear();
    Build(m_DrawList, &m_Parts, &m_Clips);
    m_Built = true;
    if (m_HasText) {
        m_FontGeneration = FontLibrary::Instance().Generation();
    }
}

bool Canvas::RedrawChangedParts()
{
    for (const KeptClip& kept : m_Clips) {
        const UiBehaviour* mask = kept.Mask.TryGet();
        PixelRect clip;
        if (!mask || !mask->ChildClip(clip) || clip != kept.Clip) {
            return false;
        }
    }
    for (DrawnPart& part : m_Parts) {
        UiBehaviour* behaviour = part.Behaviour.TryGet();
        if (!behaviour) {
            return false;
        }
        const glm::mat4& matrix = behaviour->transform().LocalToWorldMatrix();
        const RectTransform* rect = behaviour->RectTransformOrNull();
        const engine::Rect localRect = rect ? rect->rect() : engine::Rect{};
        if (behaviour->DrawSerial() == part.Serial && matrix == part.Matrix && localRect == part.LocalRect) {
            continue;
        }
        if (!part.InOneBatch) {
            return false;
        }
        m_PartList.Clear();
        UiDrawContext context{m_PartList, m_Mesh, part.State};
        behaviour->Draw(context);
        const std::vector<UiBatch>& batches = m_PartList.Batches();
        if (m_PartList.Vertices().size() != part.VertexCount ||
            m_PartList.Indices().size() != part.IndexCount || batches.size() > 1 ||
            (!batches.empty() && batches.front().Texture != part.Texture)) {
            return false;
        }
        m_DrawList.Overwrite(part.FirstVertex, part.FirstIndex, m_PartList);
        part.Serial = behaviour->DrawSerial();
        part.Matrix = matrix;
        part.LocalRect = localRect;
    }
    return true;
}

void Canvas::CheckKeptList()
{
    BuildDrawList(m_CheckList);
    if (!m_CheckList.SameContent(m_DrawList)) {
        Log::Error("Canvas '" + gameObject().Name() +
                   "': its tree changed without marking it; call Canvas::MarkChanged where it changes");
        std::swap(m_DrawList, m_CheckList);
    }
}

void Canvas::OnEnable()
{
    m_HookRuntime = &Runtime::Current();
    m_LayoutHook = m_HookRuntime->PhaseHooks(FramePhase::Layout).Add([this] { LayoutPhase(); });
    m_Built = false;
    MarkChanged(transform());
    Refresh();
}

void Canvas::OnDisable()
{
    if (m_HookRuntime) {
        m_HookRuntime->PhaseHooks(FramePhase::Layout).Remove(m_LayoutHook);
        m_HookRuntime = nullptr;
    }
    MarkChanged(transform());
    RemoveLayer();
}

void Canvas::OnTransformParentChanged()
{
    MarkMoved(transform());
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
    if (NeedsRebuild() || !RedrawChangedParts()) {
        Rebuild();
    } else if (s_CheckKeptLists) {
        CheckKeptList();
    }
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
