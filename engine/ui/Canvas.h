#pragma once

#include "engine/core/Ref.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Runtime;
template <class T> class TypeBuilder;

enum class CanvasRenderMode
{
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace
};

// The root of a tree of UI elements, drawn as one 2D layer over the 3D cameras. A root canvas in a screen
// space mode covers the screen: it drives its RectTransform to the screen's size divided by its scale
// factor (from a CanvasScaler on the same object, else its own), so its world space is screen pixels. The
// screen-space camera and world-space modes draw the same way for now; `worldCamera` is kept for them.
//
// Each root canvas, and each nested canvas with override sorting, draws its tree in a render layer at
// RenderLayers::kOverlayOrder + its sorting order; the other nested canvases draw inline with their parent.
// Layout (the scaler, the screen rect) runs in the frame's layout phase and when the canvas is enabled.
class Canvas final : public UiBehaviour
{
public:
    Canvas();
    ~Canvas() override;

    static void Reflect(TypeBuilder<Canvas>& builder);

    Canvas* AsCanvas() override { return this; }

    CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    const Ref<Camera>& WorldCamera() const { return m_WorldCamera; }
    void SetWorldCamera(Ref<Camera> camera) { m_WorldCamera = std::move(camera); }

    // A nested canvas without override sorting takes its parent's sorting order.
    int SortingOrder() const;
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting);

    // The root canvas's scale, from its scaler or its own value; nested canvases report their root's.
    float ScaleFactor() const;
    // Used when there is no CanvasScaler (or it is disabled): UI units per screen pixel is 1 / this.
    void SetScaleFactor(float scale);
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // Draws in a layer of its own: a root canvas, or a nested one with override sorting.
    bool IsSortingRoot() const;

    // Sizes a screen-space root canvas to the screen now (the layout phase does it every frame).
    void ApplyScreen();
    // The triangles of this canvas's layer: its tree in hierarchy order, without the nested canvases that
    // draw in layers of their own.
    void BuildDrawList(UiDrawList& list);

    // The make-up of the tree at `at` changed (a component switched on or off, a transform moved to another
    // parent or sibling place, a group, mask or effect set): every canvas at or above it builds its list
    // again at its next draw. Where no canvas is above, every canvas does, since a group above a root canvas
    // still shapes it. (A component's own look, its transform and rect need no mark: see NeedsRebuild.)
    static void MarkChanged(const Transform& at);
    // As MarkChanged, for a transform that just moved to another parent: the canvases above it now.
    static void MarkMoved(const Transform& at);
    // Every canvas builds its list again at its next draw.
    static void MarkAllChanged();
    // Whether the next draw builds the whole list again; otherwise it keeps the last one and redraws in place
    // only the components whose look, transform or rect changed.
    bool NeedsRebuild() const;
    // The list the last draw handed to the renderer.
    const UiDrawList& DrawList() const { return m_DrawList; }
    // With the check on (the default in debug builds), a draw that keeps its list also builds a fresh one
    // and logs an error, and draws the fresh one, where they differ: a change that was never marked.
    static void SetCheckKeptLists(bool check);

    // One drawing component's part of the kept list and what it was drawn from.
    struct DrawnPart
    {
        Ref<UiBehaviour> Behaviour;
        UiWalkState State;
        std::uint32_t Serial = 0;
        glm::mat4 Matrix{1.0f};
        engine::Rect LocalRect;
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;
        TextureId Texture = kNoTexture;
        // All its triangles went into one batch, so a redraw with the same counts and texture fits in place.
        bool InOneBatch = true;
    };
    // A mask's clip as the list was built with it.
    struct KeptClip
    {
        Ref<UiBehaviour> Mask;
        PixelRect Clip;
    };

    // Among layers of equal sorting order the later drawn has the higher sequence (it is hit first).
    int LayerSequence() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    Canvas* ParentCanvas() const;
    // Brings the render layer in line with what the canvas is now (sorting root or not, order).
    void Refresh();
    void LayoutPhase();
    void DrawLayer(Renderer& renderer);
    void RemoveLayer();
    enum class MarkWalk
    {
        // Up to the first canvas marked since the last build: the ones above it are marked too.
        StopAtMarked,
        Whole
    };
    static void Mark(const Transform& at, MarkWalk walk);
    static Canvas* CanvasOn(const GameObject& object);
    void Build(UiDrawList& list, std::vector<DrawnPart>* parts, std::vector<KeptClip>* clips);
    void Rebuild();
    // Redraws the parts that changed in place; false when one no longer fits and the list must be rebuilt.
    bool RedrawChangedParts();
    void CheckKeptList();

    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_PlaneDistance = 100.0f;

    Runtime* m_HookRuntime = nullptr;
    int m_LayoutHook = 0;
    int m_LayerId = 0;
    int m_LayerOrder = 0;
    int m_LayerSequence = 0;
    UiDrawList m_DrawList;
    UiMesh m_Mesh;
    // When the tree last changed and when the list was last built, on the canvases' shared change count.
    std::uint64_t m_ChangedAt = 0;
    std::uint64_t m_BuiltAt = 0;
    bool m_Built = false;
    // A built list with text depends on the glyph atlas it was laid out in.
    bool m_HasText = false;
    std::uint64_t m_FontGeneration = 0;
    UiDrawList m_CheckList;
    std::vector<DrawnPart> m_Parts;
    std::vector<KeptClip> m_Clips;
    UiDrawList m_PartList;
};

} // namespace engine
