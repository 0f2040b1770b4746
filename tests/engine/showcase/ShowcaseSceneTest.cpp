#include "ShowcaseFixture.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <set>

using namespace engine;
using showcase_test::DrawnVertex;
using showcase_test::ShowcaseScene;

namespace {

const std::string kRow = "Canvas/Board/Buttons/Row/";
const std::string kImages = "Canvas/Board/Images/Row/";
const std::string kList = "Canvas/Board/List/Scroll/Viewport/Content";

bool HasColour(const std::vector<DrawnVertex>& drawn, const Color& colour)
{
    const auto rgba = colour.ToRgba8();
    return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnVertex& v) { return v.Rgba == rgba; });
}

// Glyphs come from the font's pages: neither the sprite atlas nor untextured.
std::vector<DrawnVertex> Glyphs(std::vector<DrawnVertex> drawn)
{
    std::erase_if(drawn, [](const DrawnVertex& v) {
        return v.Texture == kNoTexture || v.Texture == SpriteAtlas::Texture();
    });
    return drawn;
}

std::vector<DrawnVertex> OfColour(std::vector<DrawnVertex> drawn, const Color& colour)
{
    std::erase_if(drawn, [rgba = colour.ToRgba8()](const DrawnVertex& v) { return v.Rgba != rgba; });
    return drawn;
}

} // namespace

TEST_F(ShowcaseScene, LoadsCleanlyAndDrawsOneCameraAndOneCanvas)
{
    m_Runtime.RunFrames(10);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Showcase");
    EXPECT_FALSE(m_Log.Contains(LogLevel::Warning, "")) << m_Log.Text();
    EXPECT_FALSE(m_Log.Contains(LogLevel::Error, "")) << m_Log.Text();
    EXPECT_EQ(Renderer().LastCameras().size(), 1u);
    EXPECT_EQ(Renderer().LastUi().size(), 1u);
}

TEST_F(ShowcaseScene, EveryWidgetKindIsThere)
{
    struct Case
    {
        std::string path;
        const char* kind;
        std::function<bool(GameObject&)> holds;
    };
    const auto image = [](ImageType type, FillMethod method = FillMethod::Radial360) {
        return [type, method](GameObject& o) {
            Ref<Image> i = o.GetComponent<Image>();
            return i && i->sprite() && i->Type() == type &&
                   (type != ImageType::Filled || i->fillMethod() == method);
        };
    };
    const auto text = [](int size, bool shadow) {
        return [size, shadow](GameObject& o) {
            Ref<Text> t = o.GetComponent<Text>();
            return t && t->FontSize() == size && (!shadow || o.GetComponent<Shadow>());
        };
    };
    const std::vector<Case> cases = {
        {"Canvas/Title", "title with an outline",
         [](GameObject& o) {
             return o.GetComponent<Outline>() && o.GetComponent<Text>()->FontSize() >= 80;
         }},
        {kRow + "Normal", "button",
         [](GameObject& o) {
             return o.GetComponent<Button>()->CurrentSelectionState() == SelectionState::Normal;
         }},
        {kRow + "Disabled", "disabled button",
         [](GameObject& o) {
             return o.GetComponent<Button>()->CurrentSelectionState() == SelectionState::Disabled;
         }},
        {kRow + "Toggle/Box", "toggle, on",
         [](GameObject& o) {
             return o.GetComponent<Toggle>()->IsOn();
         }},
        {kRow + "Normal/Badge", "badge",
         [](GameObject& o) {
             return o.GetComponent<Image>()->sprite()->Name() == "badge";
         }},
        {kImages + "Simple/Picture", "simple image", image(ImageType::Simple)},
        {kImages + "Sliced/Picture", "sliced panel", image(ImageType::Sliced)},
        {kImages + "FilledHorizontal/Track/Fill", "horizontal fill",
         image(ImageType::Filled, FillMethod::Horizontal)},
        {kImages + "FilledVertical/Picture", "vertical fill", image(ImageType::Filled, FillMethod::Vertical)},
        {kImages + "FilledRadial/Picture", "radial fill", image(ImageType::Filled, FillMethod::Radial360)},
        {kImages + "PreserveAspect/Picture", "picture keeping its aspect",
         [](GameObject& o) {
             return o.GetComponent<Image>()->PreserveAspect();
         }},
        {"Canvas/Board/List/Scroll", "scroll list",
         [](GameObject& o) {
             return bool(o.GetComponent<ScrollRect>());
         }},
        {"Canvas/Board/List/Scroll/Viewport", "mask",
         [](GameObject& o) {
             return bool(o.GetComponent<Mask>());
         }},
        {"Canvas/Board/Texts/Rich", "rich text",
         [](GameObject& o) {
             return o.GetComponent<Text>()->text().find("<color=") != std::string::npos;
         }},
        {"Canvas/Board/Texts/Sizes/Size24", "size 24", text(24, true)},
        {"Canvas/Board/Texts/Sizes/Size32", "size 32", text(32, true)},
        {"Canvas/Board/Texts/Sizes/Size44", "size 44", text(44, true)},
        {"Canvas/Board/Texts/Sizes/Size60", "size 60", text(60, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(c.holds(Object(c.path))) << c.kind;
    }
}

TEST_F(ShowcaseScene, EveryGraphicIsDrawnInItsRectInItsColour)
{
    int graphics = 0;
    for (const Ref<Graphic>& graphic : Object("Canvas").GetComponentsInChildren<Graphic>()) {
        const std::string& name = graphic->gameObject().Name();
        SCOPED_TRACE(name);
        const auto& rect = dynamic_cast<RectTransform&>(graphic->transform());
        const auto corners = rect.GetWorldCorners();
        const std::vector<DrawnVertex> drawn =
            DrawnIn(PixelRect{glm::vec2(corners[0]), glm::vec2(corners[2])});
        EXPECT_TRUE(HasColour(drawn, graphic->DrawColor(1.0f))) << graphic->DrawColor(1.0f).ToHex();
        ++graphics;
    }
    EXPECT_GT(graphics, 0);
}

TEST_F(ShowcaseScene, ButtonsShowTheirNormalPressedAndDisabledLooks)
{
    const auto faceColour = [](const std::string& name) {
        const std::vector<DrawnVertex> face = DrawnIn(kRow + name);
        const auto sprite = std::find_if(face.begin(), face.end(), [](const DrawnVertex& v) {
            return v.Texture == SpriteAtlas::Texture();
        });
        return sprite == face.end() ? std::array<std::uint8_t, 4>{} : sprite->Rgba;
    };
    const auto normal = faceColour("Normal");
    const auto pressed = faceColour("Pressed");
    const auto disabled = faceColour("Disabled");
    EXPECT_EQ(normal, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(pressed, Get<Button>(kRow + "Pressed").Colors().PressedColor.ToRgba8());
    EXPECT_LT(disabled[3], 255);

    // The badge sits on the normal button's top-right corner and is drawn over it.
    const PixelRect button = ScreenRect(kRow + "Normal");
    const PixelRect badge = ScreenRect(kRow + "Normal/Badge");
    EXPECT_GT(badge.Max.x, button.Max.x - 40.0f);
    EXPECT_GT(badge.Max.y, button.Max.y);
    EXPECT_FALSE(Glyphs(DrawnIn(kRow + "Normal/Badge/Count")).empty());
}

TEST_F(ShowcaseScene, TappingTheToggleHidesAndShowsItsCheckMark)
{
    const std::string box = kRow + "Toggle/Box";
    const Color check = Get<Image>(box + "/Check").DrawColor(1.0f);
    ASSERT_TRUE(HasColour(DrawnIn(box), check));
    const PixelRect rect = ScreenRect(box);
    const glm::vec2 centre = (rect.Min + rect.Max) * 0.5f;

    Tap(centre);
    EXPECT_FALSE(Get<Toggle>(box).IsOn());
    m_Runtime.Frame();
    EXPECT_FALSE(HasColour(DrawnIn(box), check));

    Tap(centre);
    EXPECT_TRUE(Get<Toggle>(box).IsOn());
    m_Runtime.Frame();
    EXPECT_TRUE(HasColour(DrawnIn(box), check));
}

TEST_F(ShowcaseScene, FillsCoverTheirAmountAndTheTweenedOneMovesBackAndForth)
{
    const std::string fill = kImages + "FilledHorizontal/Track/Fill";
    Image& bar = Get<Image>(fill);
    const auto drawnShare = [&] {
        const PixelRect rect = ScreenRect(fill);
        const PixelRect box = Bounds(OfSprite(DrawnIn(rect), *bar.sprite()));
        return (box.Max.x - box.Min.x) / (rect.Max.x - rect.Min.x);
    };
    std::vector<float> amounts;
    for (int i = 0; i < 12; ++i) {
        m_Runtime.RunFor(0.5);
        amounts.push_back(bar.FillAmount());
        EXPECT_NEAR(drawnShare(), bar.FillAmount(), 0.02f) << "at " << i;
        const std::string percent = Get<Text>(kImages + "FilledHorizontal/Percent").text();
        EXPECT_EQ(percent, std::to_string(static_cast<int>(std::lround(bar.FillAmount() * 100))) + "%");
    }
    EXPECT_GT(*std::max_element(amounts.begin(), amounts.end()), 0.9f);
    EXPECT_LT(*std::min_element(amounts.begin(), amounts.end()), 0.2f);

    // The vertical fill draws the bottom part of its play sign only.
    const std::string play = kImages + "FilledVertical/Picture";
    const Image& picture = Get<Image>(play);
    const PixelRect rect = ScreenRect(play);
    const PixelRect box =
        Bounds(OfColour(OfSprite(DrawnIn(rect), *picture.sprite()), picture.DrawColor(1.0f)));
    EXPECT_NEAR(box.Min.y, rect.Min.y, 0.5f);
    EXPECT_NEAR((box.Max.y - rect.Min.y) / (rect.Max.y - rect.Min.y), picture.FillAmount(), 0.02f);
}

TEST_F(ShowcaseScene, ThePreservedPictureKeepsItsSpritesShape)
{
    const std::string path = kImages + "PreserveAspect/Picture";
    const auto& sprite = *Get<Image>(path).sprite();
    const PixelRect box = Bounds(OfSprite(DrawnIn(path), sprite));
    const PixelRect rect = ScreenRect(path);
    EXPECT_NEAR((box.Max.x - box.Min.x) / (box.Max.y - box.Min.y), sprite.Rect().Width / sprite.Rect().Height,
                0.05f);
    EXPECT_LT(box.Max.y - box.Min.y, rect.Max.y - rect.Min.y - 1.0f);
}

TEST_F(ShowcaseScene, TheIconGridShowsEveryArtKitIconAndShapeOnceWithItsName)
{
    std::multiset<std::string> expected;
    for (const auto& recipes : {art::IconRecipes(), art::EffectRecipes()}) {
        for (const art::SpriteRecipe& recipe : recipes) {
            expected.insert(recipe.Name);
        }
    }
    const std::string grid = "Canvas/Board/Icons/Grid";
    const PixelRect gridRect = ScreenRect(grid);
    std::multiset<std::string> shown;
    const Transform& cells = Object(grid).transform();
    for (int i = 0; i < cells.ChildCount(); ++i) {
        const Transform* cell = &cells.GetChild(i);
        SCOPED_TRACE(cell->Name());
        const Image& icon = *cell->Find("Icon")->GetComponent<Image>();
        const std::string& name = icon.sprite()->Name();
        shown.insert(name);
        EXPECT_EQ(cell->Find("Label")->GetComponent<Text>()->text(), name);
        const PixelRect rect = ScreenRect(grid + "/" + cell->Name());
        EXPECT_TRUE(gridRect.Contains(rect.Min) && rect.Max.x <= gridRect.Max.x &&
                    rect.Max.y <= gridRect.Max.y);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(ShowcaseScene, TheListClipsItsTwentyRowsToTheViewportAndScrolls)
{
    Transform& content = Object(kList).transform();
    ASSERT_EQ(content.ChildCount(), 20);
    const PixelRect viewport = ScreenRect("Canvas/Board/List/Scroll/Viewport");
    const std::string last = kList + "/" + content.GetChild(19).Name();
    EXPECT_EQ(Get<Text>(last + "/Label").text(), "Item 20: " + Get<Image>(last + "/Icon").sprite()->Name());
    for (const DrawnVertex& vertex : DrawnIn(last)) {
        EXPECT_TRUE(vertex.Clipped);
        EXPECT_EQ(vertex.Clip, viewport);
    }
    // Row 20 starts below the viewport and comes into it when the list is scrolled to its end.
    EXPECT_LT(ScreenRect(last).Max.y, viewport.Min.y);
    ScrollRect& scroll = Get<ScrollRect>("Canvas/Board/List/Scroll");
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    m_Runtime.Frame();
    const PixelRect row = ScreenRect(last);
    EXPECT_GE(row.Min.y, viewport.Min.y);
    EXPECT_LE(row.Max.y, viewport.Max.y);
}

TEST_F(ShowcaseScene, TextsComeInGrowingSizesWithShadowsAndRichColours)
{
    float previousHeight = 0.0f;
    for (const char* size : {"Size24", "Size32", "Size44", "Size60"}) {
        SCOPED_TRACE(size);
        const std::string path = std::string("Canvas/Board/Texts/Sizes/") + size;
        const std::vector<DrawnVertex> glyphs = Glyphs(DrawnIn(path));
        const Color ink = Get<Text>(path).DrawColor(1.0f);
        const PixelRect box = Bounds(OfColour(glyphs, ink));
        EXPECT_GT(box.Max.y - box.Min.y, previousHeight);
        previousHeight = box.Max.y - box.Min.y;
        // The shadow's copy is there, moved right and down.
        const Shadow& shadow = Get<Shadow>(path);
        const PixelRect shade = Bounds(OfColour(glyphs, shadow.EffectColor()));
        EXPECT_GT(shade.Max.x, box.Max.x);
        EXPECT_LT(shade.Min.y, box.Min.y);
    }
    const std::vector<DrawnVertex> rich = Glyphs(DrawnIn("Canvas/Board/Texts/Rich"));
    for (const char* colour : {"#FFC41F", "#3ADDFF", "#4CCF3A", "#FF0000", "#FFFFFF"}) {
        EXPECT_TRUE(HasColour(rich, Color::Parse(colour))) << colour;
    }
}

TEST_F(ShowcaseScene, TheWorldIsDrawnInTheTopPartAboveTheBoard)
{
    ASSERT_EQ(Renderer().LastCameras().size(), 1u);
    const CameraPass& pass = Renderer().LastCameras()[0];
    EXPECT_EQ(pass.Clear, CameraClear::Sky);
    EXPECT_TRUE(pass.Fog.Enabled);
    EXPECT_GT(pass.Sky.Clouds, 0.0f);
    // The camera's view starts where the board ends.
    EXPECT_NEAR(pass.Viewport.y * 960.0f, ScreenRect("Canvas/Board").Max.y, 0.5f);
    EXPECT_NEAR(pass.Viewport.y + pass.Viewport.w, 1.0f, 1e-6f);

    std::set<MeshId> kinds;
    std::set<std::array<std::uint8_t, 4>> colours;
    for (const MeshDraw& mesh : pass.Meshes) {
        kinds.insert(mesh.Mesh);
        colours.insert(mesh.Albedo.ToRgba8());
    }
    for (PrimitiveMesh kind : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                               PrimitiveMesh::Capsule, PrimitiveMesh::Plane}) {
        EXPECT_TRUE(kinds.contains(static_cast<MeshId>(kind))) << static_cast<int>(kind);
    }
    EXPECT_GE(colours.size(), 6u);
}

TEST_F(ShowcaseScene, ModelsTurnAndTheBurstComesBackEveryCycle)
{
    Transform& box = Object("World/Models/RedBox").transform();
    const glm::vec3 forward = box.Forward();
    m_Runtime.RunFor(1.0);
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(forward, box.Forward()), -1.0f, 1.0f))), 40.0f,
                2.0f);

    // A looping burst: out early in each cycle, gone before the next.
    const auto particles = [] {
        return Renderer().LastCameras().at(0).Particles.size();
    };
    std::vector<std::size_t> seen;
    for (double at : {0.3, 2.45, 2.9, 4.95, 5.4}) {
        m_Runtime.RunUntil([&] { return m_Runtime->UnscaledTime() >= at; });
        seen.push_back(particles());
    }
    EXPECT_THAT(seen, testing::ElementsAre(testing::Gt(20u), 0u, testing::Gt(20u), 0u, testing::Gt(20u)));
}
