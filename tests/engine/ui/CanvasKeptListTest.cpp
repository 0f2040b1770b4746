/*
 * Draws a small UI tree, changes one thing in it, draws it again and checks that the canvas
 * noticed. Draw sends a frame through a NullRenderer and returns the main canvas's kept list,
 * while Fresh builds a list for the same tree from nothing. Comparing the two by content shows
 * whether the kept list is still right, and comparing versions between frames shows whether it was
 * rebuilt. The parameter cases run through one shared test body, and two further tests cover the
 * renderer's own copy and the check that reports an unmarked change.
 */
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// A canvas keeps its list between frames and redraws only what changed. The tree here has a bit of
// everything; each case changes one input, and the list the canvas then hands to the renderer must both
// differ from the one before and match a list built from scratch. A change the canvas does not see shows
// as the old list drawn again.
class CanvasKeptList : public UiTest
{
public:
    void SetUp() override
    {
        UiTest::SetUp();
        // The check would draw the fresh list and hide a miss; these tests look at the kept one.
        Canvas::SetCheckKeptLists(false);
        m_Canvas = &MakeCanvas();
        // A second canvas with its own sorting order, so a change can be checked against a canvas
        // it should leave alone or move a widget to. The null renderer test counts on the main
        // canvas coming first in the list of drawn canvases.
        m_Other = &MakeCanvas("Other", 1);
        m_Panel = &MakeRect("Panel", m_Canvas->transform(), {-200, 0}, {300, 300});
        // The panel gets no graphic of its own, so moving, scaling, fading or deactivating it can
        // show only through the image below it.
        m_Panel->gameObject().AddComponent<CanvasGroup>();
        m_Image = &MakeImage("Image", *m_Panel, {0, 0}, {50, 50});
        m_Label =
            &MakeRect("Label", m_Canvas->transform(), {0, 300}, {400, 120}).gameObject().AddComponent<Text>();
        m_Label->SetText("Gold 1000");
        m_Label->SetFontSize(40);
        m_Label->gameObject().AddComponent<Shadow>();
        RectTransform& viewport = MakeRect("Viewport", m_Canvas->transform(), {200, -300}, {200, 200});
        viewport.gameObject().AddComponent<Image>();
        viewport.gameObject().AddComponent<Mask>();
        // The content is 600 high in a viewport of 200, which leaves 400 units to scroll through.
        m_Content = &MakeRect("Content", viewport, {0, 0}, {200, 600});
        MakeImage("Row", *m_Content, {0, 100}, {180, 60});
        m_Scroll = &viewport.gameObject().AddComponent<ScrollRect>();
        m_Scroll->SetViewport(&viewport);
        m_Scroll->SetContent(m_Content);
        m_Scroll->SetHorizontal(false);
        m_Scroll->SetMovementType(MovementType::Unrestricted);
        // Created without RectTransform as its type, unlike the widgets above, so a move of a
        // plain transform is covered too.
        m_Picture = &GameObject::Create("Picture", m_Canvas->transform());
        Sprite sprite("gun", {256, 256}, SpriteRect{0, 0, 128, 64}, {}, {0.5f, 0.0f});
        // The texture has to be set before the next line copies the sprite into a shared const
        // one, which cannot be changed afterwards.
        sprite.SetTexture(3);
        m_Picture->AddComponent<SpriteRenderer>().SetSprite(std::make_shared<const Sprite>(sprite));
        MakeImage("OtherImage", m_Other->transform(), {0, -500}, {80, 80});
    }
    void TearDown() override
    {
        // The setting belongs to the Canvas class and not to one canvas, so leaving it off would
        // carry over into tests that run later.
        Canvas::SetCheckKeptLists(true);
        UiTest::TearDown();
    }

    using UiTest::MakeImage;

    // One frame's draw of every layer; the main canvas's list as the renderer got it.
    UiDrawList Draw()
    {
        // The renderer is new on every call and so holds no list from an earlier frame. The list
        // is returned by value, so a test can keep one frame's result and compare it with the
        // next.
        NullRenderer renderer;
        renderer.BeginFrame(1080, 1920);
        RenderLayers::DrawAll(renderer);
        renderer.EndFrame();
        return m_Canvas->DrawList();
    }
    // Gives the reference for a comparison: it fills an empty list from the tree as it is now, so
    // call it after the frame whose list is being checked.
    UiDrawList Fresh(Canvas& canvas)
    {
        UiDrawList list;
        canvas.BuildDrawList(list);
        return list;
    }

    using UiTest::m_Runtime;
    // These pointers do not own their objects. The WidgetDestroyed case destroys the object behind
    // m_Image, so the shared test body uses only the two canvases once a change has been applied.
    Canvas* m_Canvas = nullptr;
    Canvas* m_Other = nullptr;
    RectTransform* m_Panel = nullptr;
    Image* m_Image = nullptr;
    Text* m_Label = nullptr;
    RectTransform* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
    GameObject* m_Picture = nullptr;
};

// A component that draws from a value its setter forgets to mark: what the check is there to catch.
class ForgetfulQuad final : public UiBehaviour
{
public:
    void SetWidth(float width) { m_Width = width; }
    void Draw(UiDrawContext& context) override
    {
        // The quad reaches from (0, 0) to (m_Width, 10). Going from a width of 10 to 30 moves its
        // two right corners, which is enough to make an old and a fresh list differ.
        context.List.AddQuad(
            kNoTexture, {glm::vec2(0, 0), glm::vec2(m_Width, 0), glm::vec2(m_Width, 10), glm::vec2(0, 10)},
            {0, 0}, {1, 1}, Color::White());
    }
    bool Draws() const override { return true; }

private:
    float m_Width = 10.0f;
};

// One case of the suite. Name becomes part of the gtest test name, so it must be unique among the
// cases and hold only letters, digits or underscores.
struct Change
{
    const char* Name;
    std::function<void(CanvasKeptList&)> Apply;
};

// Adds the parameter to the fixture. Apply receives the fixture itself from lambdas outside the
// class, which is why the fixture's members are public and it republishes MakeImage and m_Runtime
// with using declarations.
class CanvasKeptListChange : public CanvasKeptList, public testing::WithParamInterface<Change>
{
};

} // namespace

TEST_F(CanvasKeptList, AnUnchangedTreeHandsTheSameListAgain)
{
    const UiDrawList first = Draw();
    const UiDrawList second = Draw();
    // Equal versions show that the second frame did not rebuild. The content check is still
    // needed, since a list that is never rebuilt could also be a wrong one.
    EXPECT_FALSE(m_Canvas->NeedsRebuild());
    EXPECT_EQ(first.Version(), second.Version());
    EXPECT_TRUE(second.SameContent(Fresh(*m_Canvas)));
}

TEST_P(CanvasKeptListChange, IsDrawn)
{
    // The first draw builds the lists and the second supplies the one to compare with, so work
    // left over from the first frame is not taken for the effect of the change.
    Draw();
    const UiDrawList before = Draw();
    GetParam().Apply(*this);
    const UiDrawList after = Draw();
    // This also guards the case itself: a change that leaves the picture the same would prove
    // nothing about the canvas noticing it.
    EXPECT_FALSE(after.SameContent(before));
    EXPECT_NE(after.Version(), before.Version());
    EXPECT_TRUE(after.SameContent(Fresh(*m_Canvas)));
    EXPECT_TRUE(m_Other->DrawList().SameContent(Fresh(*m_Other)));
}

// A case shows up under a name such as OneInput/CanvasKeptListChange.IsDrawn/ColourSet. A new
// input that affects drawing needs one more entry here.
INSTANTIATE_TEST_SUITE_P(
    OneInput, CanvasKeptListChange,
    testing::Values(
        Change{"ColourSet",
               [](CanvasKeptList& kept) {
                   kept.m_Image->SetColor(Color::Red());
               }},
        Change{"ColourTweened",
               [](CanvasKeptList& kept) {
                   // The tween sets the colour while the runtime runs its frames, so the canvas
                   // must notice a change that no direct setter call in the case made.
                   DOColor(*kept.m_Image, Color::Blue(), 1.0f);
                   kept.m_Runtime.RunFrames(2, 0.25);
               }},
        Change{"ButtonTint",
               [](CanvasKeptList& kept) {
                   kept.m_Image->SetTint(Color::Gray());
               }},
        Change{"FillAmount",
               [](CanvasKeptList& kept) {
                   kept.m_Image->SetType(ImageType::Filled);
                   kept.m_Image->SetFillAmount(0.25f);
               }},
        Change{"Text",
               [](CanvasKeptList& kept) {
                   // As long as the first text, nine characters, so noticing only a change of
                   // length would not be enough. The next case covers a longer text.
                   kept.m_Label->SetText("Gold 2000");
               }},
        Change{"LongerText",
               [](CanvasKeptList& kept) {
                   kept.m_Label->SetText("Gold 1000000");
               }},
        Change{"FontSize",
               [](CanvasKeptList& kept) {
                   kept.m_Label->SetFontSize(30);
               }},
        Change{"TextShadowColour",
               [](CanvasKeptList& kept) {
                   kept.m_Label->GetComponent<Shadow>()->SetEffectColor(Color::Red());
               }},
        Change{"WidgetDisabled",
               [](CanvasKeptList& kept) {
                   kept.m_Image->SetEnabled(false);
               }},
        Change{"ParentDeactivated",
               [](CanvasKeptList& kept) {
                   kept.m_Panel->gameObject().SetActive(false);
               }},
        Change{"WidgetAdded",
               [](CanvasKeptList& kept) {
                   CanvasKeptList::MakeImage("New", *kept.m_Panel, {20, 20});
               }},
        Change{"WidgetDestroyed",
               [](CanvasKeptList& kept) {
                   Object::Destroy(&kept.m_Image->gameObject());
                   // The frame lets a destruction that is put off until later in the frame take
                   // effect before the canvas is drawn.
                   kept.m_Runtime.Frame();
               }},
        Change{"ParentMoved",
               [](CanvasKeptList& kept) {
                   kept.m_Panel->SetAnchoredPosition({-150, 40});
               }},
        Change{"ParentScaled",
               [](CanvasKeptList& kept) {
                   kept.m_Panel->SetLocalScale({0.5f, 0.5f, 1.0f});
               }},
        Change{"RectResized",
               [](CanvasKeptList& kept) {
                   kept.m_Image->rectTransform()->SetSizeDelta({70, 20});
               }},
        Change{"ChildReparented",
               [](CanvasKeptList& kept) {
                   kept.m_Image->transform().SetParent(*kept.m_Content, false);
               }},
        Change{"ChildMovedToAnotherCanvas",
               [](CanvasKeptList& kept) {
                   // One canvas loses the image and the other gains it, so both must rebuild. The
                   // last check in the test body, on m_Other, catches a miss on the receiving
                   // side.
                   kept.m_Image->transform().SetParent(kept.m_Other->transform());
               }},
        Change{"SiblingOrder",
               [](CanvasKeptList& kept) {
                   // The panel was made first, so it goes from the first child to the last. The
                   // same widgets are drawn, only in another order.
                   kept.m_Panel->SetAsLastSibling();
               }},
        Change{"GroupAlpha",
               [](CanvasKeptList& kept) {
                   kept.m_Panel->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
               }},
        Change{"Scroll",
               [](CanvasKeptList& kept) {
                   kept.m_Scroll->SetVerticalNormalizedPosition(0.3f);
               }},
        Change{"MaskMoved",
               [](CanvasKeptList& kept) {
                   // The scroll rect sits on the viewport, so this moves the mask by (-20, 20)
                   // together with the content it clips.
                   dynamic_cast<RectTransform&>(kept.m_Scroll->transform()).SetAnchoredPosition({180, -280});
               }},
        Change{"MaskHidesItsGraphic",
               [](CanvasKeptList& kept) {
                   kept.m_Scroll->GetComponent<Mask>()->SetShowMaskGraphic(false);
               }},
        Change{"PlainTransformSpriteMoved",
               [](CanvasKeptList& kept) {
                   kept.m_Picture->transform().SetLocalPosition({30, 40, 0});
               }},
        Change{"SpriteFlipped",
               [](CanvasKeptList& kept) {
                   kept.m_Picture->GetComponent<SpriteRenderer>()->SetFlipY(true);
               }},
        Change{"ScreenSize",
               [](CanvasKeptList& kept) {
                   Screen::SetSize(720, 1280);
                   kept.m_Runtime.Frame();
               }}),
    [](const testing::TestParamInfo<Change>& change) { return std::string(change.param.Name); });

TEST_F(CanvasKeptList, TheNullRendererKeepsAListItAlreadyHolds)
{
    // One renderer lives through all the frames here, unlike in Draw, so it meets the same
    // unchanged list again and must then take the new one after the colour change.
    NullRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) {
        renderer.BeginFrame(1080, 1920);
        RenderLayers::DrawAll(renderer);
        renderer.EndFrame();
    }
    ASSERT_EQ(renderer.LastUi().size(), 2u);
    EXPECT_EQ(renderer.LastUi()[0].Version(), m_Canvas->DrawList().Version());
    m_Image->SetColor(Color::Green());
    renderer.BeginFrame(1080, 1920);
    RenderLayers::DrawAll(renderer);
    renderer.EndFrame();
    EXPECT_TRUE(renderer.LastUi()[0].SameContent(Fresh(*m_Canvas)));
    EXPECT_EQ(renderer.LastUi()[0].Version(), m_Canvas->DrawList().Version());
}

TEST_F(CanvasKeptList, TheCheckFindsAndRepairsAChangeNobodyMarked)
{
    ForgetfulQuad& quad = m_Canvas->gameObject().AddComponent<ForgetfulQuad>();
    Draw();
    quad.SetWidth(30.0f);
    EXPECT_TRUE(Draw().SameContent(m_Canvas->DrawList()));
    // The kept list still has the quad 10 wide, while the fresh one has it 30 wide.
    EXPECT_FALSE(m_Canvas->DrawList().SameContent(Fresh(*m_Canvas)));

    Canvas::SetCheckKeptLists(true);
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    const UiDrawList repaired = Draw();
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // listener would keep a reference to the dead local vector.
    Log::RemoveListener(listener);
    EXPECT_TRUE(repaired.SameContent(Fresh(*m_Canvas)));
    // Exactly one error: the other canvas, which did not change, must not be reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Canvas'"), std::string::npos);
}
