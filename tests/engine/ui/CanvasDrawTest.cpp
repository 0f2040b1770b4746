/*
 * Builds small UI trees and checks what a canvas makes of them: the order, colour, alpha, clipping
 * and texture of the quads in a UiDrawList, and the arguments that reach the text drawer. A test
 * starts from the canvas made in SetUp, adds or changes components, calls BuildDrawList and reads
 * vertices and batches back. Order within a canvas is read from the red values that Tagged gives
 * its images. Order between canvases does not show in one canvas's list, so the sorting test draws
 * through RenderLayers into a NullRenderer.
 */
#include "UiTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

class CanvasDraw : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_Canvas = &MakeCanvas();
    }
    void TearDown() override
    {
        // The drawer belongs to the Text class, not to one label, and the text test installs a
        // lambda that refers to its own local vector. Left in place, it would outlive that vector
        // and be called by later tests.
        Text::SetDrawer(nullptr);
        UiTest::TearDown();
    }

    // The red channel of each quad's first vertex, in draw order: the tests tell images apart by it.
    std::vector<int> RedsInDrawOrder(Canvas& canvas)
    {
        UiDrawList list;
        canvas.BuildDrawList(list);
        std::vector<int> reds;
        // A quad has four vertices, so indices 0, 4, 8 are the first corners of successive quads.
        for (size_t i = 0; i < list.Vertices().size(); i += 4) {
            reds.push_back(list.Vertices()[i].Rgba[0]);
        }
        return reds;
    }
    Image& Tagged(const std::string& name, Transform& parent, int red)
    {
        Image& image = MakeImage(name, parent);
        // The red value is the image's identity in the expectations, so it has to differ between
        // images of a test and fit in a byte: 257 would come back as 1.
        image.SetColor(Color::FromRgba8(static_cast<std::uint8_t>(red), 0, 0));
        return image;
    }

    Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasDraw, HierarchyOrderIsDrawOrderAndFollowsSiblingChanges)
{
    Image& a = Tagged("A", m_Canvas->transform(), 1);
    Tagged("A1", a.transform(), 2);
    Image& b = Tagged("B", m_Canvas->transform(), 3);
    Tagged("C", m_Canvas->transform(), 4);
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{1, 2, 3, 4}));

    // B moves in front of A, giving B, A, A1, C.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{3, 1, 2, 4}));
    // A1 is A's child and travels with it, so the order becomes B, C, A, A1.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(CanvasDraw, InactiveObjectsAndDisabledGraphicsAreNotDrawn)
{
    Image& a = Tagged("A", m_Canvas->transform(), 1);
    Tagged("A1", a.transform(), 2);
    Image& b = Tagged("B", m_Canvas->transform(), 3);
    // Deactivating the object takes its child A1 out as well; only B is left.
    a.gameObject().SetActive(false);
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{3}));
    a.gameObject().SetActive(true);
    // Disabling the component leaves the object active, so A1 still draws although its parent's
    // image does not.
    a.SetEnabled(false);
    b.SetEnabled(false);
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{2}));
}

TEST_F(CanvasDraw, CanvasGroupsMultiplyTheirAlphaDownTheTree)
{
    RectTransform& window = MakeRect("Window", m_Canvas->transform());
    CanvasGroup& outer = window.gameObject().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    Image& panel = MakeImage("Panel", window);
    CanvasGroup& inner = panel.gameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    panel.SetColor(Color::White().WithAlpha(0.8f));

    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[0].Rgba[3], 51); // 0.8 * 0.5 * 0.5 = 0.2

    // The outer group drops out but the inner one still counts: 0.8 * 0.5 = 0.4, and 0.4 * 255 =
    // 102.
    inner.SetIgnoreParentGroups(true);
    m_Canvas->BuildDrawList(list);
    EXPECT_EQ(list.Vertices()[0].Rgba[3], 102);

    outer.SetAlpha(0.0f);
    inner.SetIgnoreParentGroups(false);
    m_Canvas->BuildDrawList(list);
    // At zero alpha no quads are emitted at all. The list still held the previous build's quad, so
    // this also shows that BuildDrawList replaces the contents instead of appending.
    EXPECT_TRUE(list.Empty());

    // A canvas of its own sorting inside the window fades with it too.
    RectTransform& badge = MakeRect("Badge", window);
    Canvas& nested = badge.gameObject().AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    MakeImage("BadgeImage", badge);
    outer.SetAlpha(0.5f);
    nested.BuildDrawList(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // 0.5 * 255 = 127.5, rounded to 128. The four vertices are the badge's alone: the panel
    // belongs to the outer canvas and is not in this list.
    EXPECT_EQ(list.Vertices()[0].Rgba[3], 128);
}

TEST_F(CanvasDraw, MasksClipTheirChildrenToTheirRect)
{
    // The canvas centre is (540, 960); the viewport is 200 x 100 around it.
    Image& viewport = MakeImage("Viewport", m_Canvas->transform(), {0, 0}, {200, 100});
    viewport.gameObject().AddComponent<Mask>();
    // Spans 990..1090 vertically, so it sticks out above the viewport's top edge at 1010.
    Image& item = MakeImage("Item", viewport.transform(), {0, 80}, {100, 100});
    RectTransform& inner = MakeRect("Inner", viewport.transform(), {100, 0}, {100, 100});
    inner.gameObject().AddComponent<RectMask2D>();
    MakeImage("Deep", inner, {0, 0}, {20, 20});
    // Follows the masked subtree as a sibling, to show that the clip ends with the mask's
    // children.
    Tagged("After", m_Canvas->transform(), 9);

    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    const std::vector<UiBatch>& batches = list.Batches();
    // Viewport, Item, Deep and After in draw order. They share a texture state, so it is the
    // change of clip that splits the batches. The mask's own image is not clipped by itself.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].Clipped);
    EXPECT_TRUE(batches[1].Clipped);
    EXPECT_EQ(batches[1].Clip, (PixelRect{{440, 910}, {640, 1010}}));
    // Nested clips meet: the inner mask spans 590..690, the viewport ends at 640.
    EXPECT_TRUE(batches[2].Clipped);
    EXPECT_EQ(batches[2].Clip, (PixelRect{{590, 910}, {640, 1010}}));
    EXPECT_FALSE(batches[3].Clipped);

    // Hiding the mask's image must not switch off its clipping. With Item inactive too, Deep and
    // After remain, and Deep's batch comes first, still clipped.
    viewport.GetComponent<Mask>()->SetShowMaskGraphic(false);
    item.gameObject().SetActive(false);
    m_Canvas->BuildDrawList(list);
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_TRUE(list.Batches()[0].Clipped);
}

TEST_F(CanvasDraw, CanvasesDrawInLayersBySortingOrder)
{
    Tagged("Base", m_Canvas->transform(), 1);
    Canvas& popup = MakeCanvas("Popup", 5);
    Tagged("PopupImage", popup.transform(), 2);
    Canvas& low = MakeCanvas("Low", -1);
    Tagged("LowImage", low.transform(), 3);
    // A nested canvas with its own sorting draws in a layer of its own, above the popup.
    RectTransform& badge = MakeRect("Badge", m_Canvas->transform());
    Canvas& nested = badge.gameObject().AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    Tagged("BadgeImage", badge, 4);

    NullRenderer renderer;
    renderer.BeginFrame(1080, 1920);
    RenderLayers::DrawAll(renderer);
    renderer.EndFrame();
    std::vector<int> layers;
    // One list per layer, lowest sorting order first: Low at -1, the base canvas, Popup at 5, the
    // badge at 10. Four vertices in each also prove that the badge is not drawn a second time with
    // its parent canvas.
    for (const UiDrawList& list : renderer.LastUi()) {
        ASSERT_EQ(list.Vertices().size(), 4u);
        layers.push_back(list.Vertices()[0].Rgba[0]);
    }
    EXPECT_EQ(layers, (std::vector<int>{3, 1, 2, 4}));

    // Without the override the nested canvas falls back into its parent's list at its place in the
    // hierarchy, and its sorting order of 10 has no say there.
    nested.SetOverrideSorting(false);
    EXPECT_EQ(RedsInDrawOrder(*m_Canvas), (std::vector<int>{1, 4}));
}

TEST_F(CanvasDraw, SpriteRenderersDrawTheSpriteSizeAtTheirTransformInHierarchyOrder)
{
    // The rect covers half the texture's width and a quarter of its height, which is where the 0.5
    // and 0.25 in the texture coordinates below come from.
    Sprite sprite("gun", {256, 256}, SpriteRect{0, 0, 128, 64}, {}, {0.5f, 0.0f});
    sprite.SetTexture(3);
    Tagged("Slot", m_Canvas->transform(), 1);
    GameObject& picture = GameObject::Create("Gun", m_Canvas->transform());
    picture.transform().SetLocalPosition({10, 20, 0});
    picture.transform().SetLocalScale({2, 2, 1});
    SpriteRenderer& renderer = picture.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::make_shared<const Sprite>(sprite));
    renderer.SetFlipX(true);
    Tagged("Above", m_Canvas->transform(), 2);

    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    // The gun's texture sits between two untextured images, so neither neighbour can share its
    // batch.
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[1].Texture, 3u);
    // 128 x 64 pixels at scale 2, standing on its pivot at the middle of its bottom edge.
    const UiVertex& first = list.Vertices()[4];
    const UiVertex& opposite = list.Vertices()[6];
    EXPECT_EQ(first.Position, glm::vec2(540 + 10 - 128, 960 + 20));
    EXPECT_EQ(opposite.Position, glm::vec2(540 + 10 + 128, 960 + 20 + 128));
    // Flipped: the left corner shows the right edge of the picture.
    EXPECT_EQ(first.Uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(opposite.Uv, glm::vec2(0.0f, 0.25f));
}

TEST_F(CanvasDraw, TextPassesItsStyleRectAndScaleToTheLayout)
{
    struct Call
    {
        std::string text;
        TextStyle style;
        PixelRect rect;
    };
    std::vector<Call> calls;
    // Records the arguments in place of laying out glyphs, so the test needs no font and adds no
    // quads for the label.
    Text::SetDrawer(
        [&calls](std::string_view text, const TextStyle& style, const PixelRect& rect, UiDrawList&) {
            calls.push_back({std::string(text), style, rect});
            return TextMetrics{};
        });
    m_Canvas->SetScaleFactor(0.5f);
    Text& label =
        MakeRect("Label", m_Canvas->transform(), {0, 0}, {400, 100}).gameObject().AddComponent<Text>();
    label.SetText("<color=yellow>Buy</color>");
    label.SetFontSize(48);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::White().WithAlpha(0.5f));
    Outline& outline = label.gameObject().AddComponent<Outline>();
    outline.SetEffectDistance({3, -2});
    outline.SetEffectColor(Color::Black());

    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "<color=yellow>Buy</color>");
    EXPECT_EQ(calls[0].style.Size, 48);
    // Scale travels beside the size: Size stays 48 and the outline width 3, both in canvas units,
    // while the rect is already in pixels.
    EXPECT_EQ(calls[0].style.Scale, 0.5f);
    EXPECT_EQ(calls[0].style.Alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(calls[0].style.Tint.A, 0.5f);
    // The canvas is 2160 x 3840 units on the 1080 x 1920 screen; the label is 200 x 50 pixels in its middle.
    EXPECT_EQ(calls[0].rect, (PixelRect{{440, 935}, {640, 985}}));
    ASSERT_TRUE(calls[0].style.OutlineColor);
    // The outline's colour is opaque black; the 0.5 is the label's own alpha, so a faded text
    // fades its outline too.
    EXPECT_EQ(calls[0].style.OutlineColor->A, 0.5f);
    EXPECT_EQ(calls[0].style.OutlineWidth, 3);
    EXPECT_FALSE(calls[0].style.ShadowColor);

    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(20);
    label.SetResizeTextMaxSize(60);
    // Empty text never reaches the drawer, hence the unchanged call count.
    label.SetText("");
    m_Canvas->BuildDrawList(list);
    EXPECT_EQ(calls.size(), 1u);
    label.SetText("Fit");
    m_Canvas->BuildDrawList(list);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].style.BestFit);
    // With best fit on, the maximum of 60 is passed as the size and the font size of 48 is left
    // out; the minimum goes in a field of its own.
    EXPECT_EQ(calls[1].style.Size, 60);
    EXPECT_EQ(calls[1].style.BestFitMin, 20);
}

} // namespace
