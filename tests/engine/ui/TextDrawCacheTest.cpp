/*
 * Compares what a canvas draws for one label with the same text laid out directly through
 * DrawText. Both draw lists are flattened to plain numbers, so a single equality check covers
 * positions, texture coordinates, colours and batches. The canvas has to draw once before a
 * change, or there would be no kept quads that could go stale. Further tests cover hiding, group
 * alpha, cleared textures and the appending of one draw list to another.
 */
#include "UiTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// A text keeps the quads of its last draw. These tests change one thing at a time and compare the canvas's
// list with a fresh layout of the text as it now stands: a stale cache shows as a difference.
class TextDrawCache : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_Canvas = &MakeCanvas();
        m_Label =
            &MakeRect("Label", m_Canvas->transform(), {0, 0}, {400, 120}).gameObject().AddComponent<Text>();
        m_Label->SetText("Gold 1000");
        m_Label->SetFontSize(40);
    }

    // Per vertex this gives position, texture coordinates and colour channels, then per batch its
    // texture and index count. Index values and clip rectangles are left out, so two lists that
    // differ only there compare equal; the append test checks those directly.
    static std::vector<float> Flatten(const UiDrawList& list)
    {
        std::vector<float> values;
        for (const UiVertex& vertex : list.Vertices()) {
            values.insert(values.end(), {vertex.Position.x, vertex.Position.y, vertex.Uv.x, vertex.Uv.y});
            for (const std::uint8_t channel : vertex.Rgba) {
                values.push_back(channel);
            }
        }
        for (const UiBatch& batch : list.Batches()) {
            values.insert(values.end(),
                          {static_cast<float>(batch.Texture), static_cast<float>(batch.IndexCount)});
        }
        return values;
    }

    // Goes through the canvas, and so through whatever the label has kept from its last draw. Each
    // call builds a new list, so nothing carries over in the list itself.
    std::vector<float> Drawn()
    {
        UiDrawList list;
        m_Canvas->BuildDrawList(list);
        return Flatten(list);
    }

    // What the text draws when laid out now, without any cache.
    std::vector<float> Fresh(float alpha = 1.0f)
    {
        // A hidden or disabled label has to match an empty list. Otherwise text and screen rect
        // are read from the label at this moment, and everything else reaches DrawText through
        // Style. Group alpha is not looked up here, so the caller passes it.
        UiDrawList list;
        if (!m_Label->gameObject().ActiveInHierarchy() || !m_Label->Enabled()) {
            return Flatten(list);
        }
        const RectTransform& rect = *m_Label->rectTransform();
        const float scale = std::abs(rect.LossyScale().y);
        DrawText(m_Label->text(), m_Label->Style(scale, alpha), RectTransformUtility::ScreenRect(rect), list);
        return Flatten(list);
    }

    Canvas* m_Canvas = nullptr;
    Text* m_Label = nullptr;
};

TEST_F(TextDrawCache, EveryChangeOfWhatTheTextShowsIsDrawn)
{
    struct Change
    {
        const char* what;
        std::function<void(Text&)> apply;
    };
    // The order matters because the changes pile up on the same label: switching rich text off
    // only shows because the entry before it put tags in the text, and the shadow comes on top of
    // the outline. A new entry is tested with all earlier ones still in force.
    const std::vector<Change> changes = {
        {"text",
         [](Text& t) {
             t.SetText("Gold 1001");
         }},
        {"rich text",
         [](Text& t) {
             t.SetText("<color=red>Gold</color> 1001");
         }},
        {"rich text off",
         [](Text& t) {
             t.SetSupportRichText(false);
         }},
        {"colour",
         [](Text& t) {
             t.SetColor(Color::FromRgba8(255, 200, 0));
         }},
        {"tint",
         [](Text& t) {
             t.SetTint(Color::White().WithAlpha(0.5f));
         }},
        {"font size",
         [](Text& t) {
             t.SetFontSize(28);
         }},
        {"font style",
         [](Text& t) {
             t.SetFontStyle(FontStyle::Bold);
         }},
        {"alignment",
         [](Text& t) {
             t.SetAlignment(TextAnchor::LowerRight);
         }},
        {"rect size",
         [](Text& t) {
             t.rectTransform()->SetSizeDelta({200, 60});
         }},
        {"rect position",
         [](Text& t) {
             t.rectTransform()->SetAnchoredPosition({30, -40});
         }},
        {"scale",
         [](Text& t) {
             t.transform().SetLocalScale({0.8f, 0.8f, 1.0f});
         }},
        {"parent moved",
         [](Text& t) {
             // Moves the label through its parent without calling any setter on the label itself.
             t.transform().Parent()->SetPosition({100, 200, 0});
         }},
        {"outline added",
         [](Text& t) {
             t.gameObject().AddComponent<Outline>().SetEffectColor(Color::Black());
         }},
        {"shadow added",
         [](Text& t) {
             t.gameObject().AddComponent<Shadow>().SetEffectDistance({4, -4});
         }},
        {"best fit",
         [](Text& t) {
             t.SetResizeTextForBestFit(true);
         }},
    };
    for (const Change& change : changes) {
        // Draws the state before the change, so the next draw starts from kept quads that are now
        // out of date.
        Drawn();
        change.apply(*m_Label);
        EXPECT_EQ(Drawn(), Fresh()) << change.what;
    }
}

TEST_F(TextDrawCache, ActiveFlagAndGroupAlphaAreFollowed)
{
    const std::vector<float> shown = Drawn();
    ASSERT_FALSE(shown.empty());
    m_Label->gameObject().SetActive(false);
    EXPECT_TRUE(Drawn().empty());
    m_Label->gameObject().SetActive(true);
    EXPECT_EQ(Drawn(), shown);
    m_Label->SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
    m_Label->SetEnabled(true);

    // The group sits on the canvas object, so its alpha reaches the label from above. Going back
    // to 1 must give the very first draw again, with nothing left of the 0.25.
    CanvasGroup& group = m_Canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.25f);
    EXPECT_EQ(Drawn(), Fresh(0.25f));
    group.SetAlpha(1.0f);
    EXPECT_EQ(Drawn(), shown);
}

TEST_F(TextDrawCache, UnchangedTextDrawsTheSameQuadsTwice)
{
    const std::vector<float> first = Drawn();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Drawn(), first);
    EXPECT_EQ(first, Fresh());
}

TEST_F(TextDrawCache, GlyphPagesDroppedFromTheStoreAreDrawnAgain)
{
    Drawn();
    // The quads from the draw above refer to textures that this removes. The next list must name
    // only textures that exist again, and still match a fresh layout.
    TextureStore::Clear();
    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    ASSERT_FALSE(list.Batches().empty());
    for (const UiBatch& batch : list.Batches()) {
        EXPECT_TRUE(TextureStore::Exists(batch.Texture)) << "batch texture " << batch.Texture;
    }
    EXPECT_EQ(Flatten(list), Fresh());
}

TEST_F(TextDrawCache, AppendedQuadsTakeTheClipInForceAndTheirOwnVertices)
{
    UiDrawList quads;
    DrawText("Gold", m_Label->Style(1.0f, 1.0f), {{0, 0}, {400, 120}}, quads);
    UiDrawList clipped;
    // The quads were built without a clip, so the one pushed here has to come from Append. It does
    // not trim them: both copies keep their full vertex and index counts.
    clipped.PushClip({{0, 0}, {50, 50}});
    clipped.Append(quads);
    clipped.Append(quads);
    ASSERT_FALSE(clipped.Batches().empty());
    EXPECT_EQ(clipped.Vertices().size(), 2 * quads.Vertices().size());
    EXPECT_EQ(clipped.Indices().size(), 2 * quads.Indices().size());
    for (const UiBatch& batch : clipped.Batches()) {
        EXPECT_TRUE(batch.Clipped);
        EXPECT_EQ(batch.Clip, (PixelRect{{0, 0}, {50, 50}}));
    }
    // The second copy's indices point at its own vertices.
    const std::size_t half = quads.Indices().size();
    // The list was empty before the first copy, so only the second is shifted, by the vertex count
    // of one copy: with 16 vertices, index 3 would become 19.
    for (std::size_t i = 0; i < half; ++i) {
        EXPECT_EQ(clipped.Indices()[half + i], quads.Indices()[i] + quads.Vertices().size());
    }
}

} // namespace
