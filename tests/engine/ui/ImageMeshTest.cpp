/*
 * Checks the geometry that an Image produces for its simple, sliced and filled types, together
 * with aspect fitting and native size. The fixture holds one image on a canvas; a test sets its
 * sprite and options and calls Draw, which builds the list and resolves the indices into triangles
 * around the image's pivot. Comparing areas, bounds and texture points, instead of vertex lists,
 * leaves the triangulation free to change in most of the checks.
 */
#include "UiTestSupport.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

constexpr TextureId kAtlas = 7;

// A 100 x 100 sprite in the left half of a 200 x 100 texture, with a border of 10, 20, 30, 40 pixels
// (left, bottom, right, top).
std::shared_ptr<const Sprite> BorderedSprite()
{
    // The four border widths differ, so that a mix-up of two sides changes the results. The rect
    // is half the texture's width, so u runs from 0 to 0.5 and v from 0 to 1.
    Sprite sprite("panel", {200, 100}, SpriteRect{0, 0, 100, 100}, {10, 20, 30, 40});
    sprite.SetTexture(kAtlas);
    return std::make_shared<const Sprite>(sprite);
}

struct Triangle
{
    glm::vec2 Points[3];
    glm::vec2 Uvs[3];
};

struct Drawn
{
    std::vector<Triangle> Triangles;
    std::vector<TextureId> Textures;

    // Adds up half the cross product of two edges per triangle. The absolute value makes winding
    // irrelevant, and an overlap counts twice, so a matching area also rules out pieces drawn over
    // each other.
    float Area() const
    {
        float area = 0.0f;
        for (const Triangle& t : Triangles) {
            const glm::vec2 a = t.Points[1] - t.Points[0];
            const glm::vec2 b = t.Points[2] - t.Points[0];
            area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
        }
        return area;
    }
    glm::vec4 Bounds() const
    {
        // Starts inverted so that the first point replaces both. With no triangles these values
        // are returned as they are, and the empty fill case expects exactly that.
        glm::vec2 min(1e9f);
        glm::vec2 max(-1e9f);
        for (const Triangle& t : Triangles) {
            for (glm::vec2 p : t.Points) {
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
        }
        return {min, max};
    }
};

class ImageMesh : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_Canvas = &MakeCanvas();
        m_Image = &MakeImage("Image", m_Canvas->transform(), {0, 0}, {100, 100});
    }

    // The image's triangles, positions relative to its pivot point.
    Drawn Draw()
    {
        UiDrawList list;
        m_Canvas->BuildDrawList(list);
        // Vertices are in screen pixels; subtracting the pivot's position lets the expectations be
        // written around zero.
        const glm::vec2 origin(m_Image->transform().Position());
        Drawn drawn;
        for (const UiBatch& batch : list.Batches()) {
            drawn.Textures.push_back(batch.Texture);
        }
        for (size_t i = 0; i + 2 < list.Indices().size(); i += 3) {
            Triangle triangle;
            for (size_t k = 0; k < 3; ++k) {
                // Indices count from the start of the list's vertices, not of a batch, so batches
                // play no part here.
                const UiVertex& vertex = list.Vertices()[list.Indices()[i + k]];
                triangle.Points[k] = vertex.Position - origin;
                triangle.Uvs[k] = vertex.Uv;
            }
            drawn.Triangles.push_back(triangle);
        }
        return drawn;
    }

    Canvas* m_Canvas = nullptr;
    Image* m_Image = nullptr;
};

void ExpectNear(glm::vec4 actual, glm::vec4 expected)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "component " << i;
    }
}

TEST_F(ImageMesh, SimpleImageIsOneQuadOfTheSpritesTextureRect)
{
    Drawn plain = Draw();
    ASSERT_EQ(plain.Triangles.size(), 2u);
    EXPECT_EQ(plain.Textures, std::vector<TextureId>{kNoTexture});
    ExpectNear(plain.Bounds(), {-50, -50, 50, 50});

    m_Image->SetSprite(BorderedSprite());
    m_Image->SetColor(Color::Red().WithAlpha(0.5f));
    UiDrawList list;
    m_Canvas->BuildDrawList(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Batches().front().Texture, kAtlas);
    EXPECT_EQ(list.Vertices()[0].Uv, glm::vec2(0, 0));
    // The sprite's top right corner: 100 / 200 and 100 / 100.
    EXPECT_EQ(list.Vertices()[2].Uv, glm::vec2(0.5f, 1.0f));
    // Half alpha is 127.5 of 255 and is rounded to 128.
    EXPECT_EQ(list.Vertices()[0].Rgba, (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
}

TEST_F(ImageMesh, PreserveAspectFitsTheSpriteByThePivot)
{
    m_Image->SetSprite(BorderedSprite());
    m_Image->SetPreserveAspect(true);
    auto* rect = m_Image->rectTransform();
    // A square sprite in 300 x 200 can be 200 x 200 at most. The spare 100 units of width are
    // shared out by the pivot: 50 on either side at 0.5, all on the right once the pivot is at 0.
    rect->SetSizeDelta({300, 200});
    ExpectNear(Draw().Bounds(), {-100, -100, 100, 100});
    rect->SetPivot({0, 0.5f});
    ExpectNear(Draw().Bounds(), {0, -100, 200, 100});
}

TEST_F(ImageMesh, SlicedImageKeepsTheBorderAndStretchesTheMiddle)
{
    m_Image->SetSprite(BorderedSprite());
    m_Image->SetType(ImageType::Sliced);
    m_Image->rectTransform()->SetSizeDelta({300, 200});
    Drawn drawn = Draw();
    // Nine pieces of two triangles each.
    ASSERT_EQ(drawn.Triangles.size(), 18u);
    ExpectNear(drawn.Bounds(), {-150, -100, 150, 100});
    // The centre piece: inside the border on the screen and in the texture.
    const Triangle& centre = drawn.Triangles[8];
    ExpectNear({centre.Points[0], centre.Points[1]}, {-140, -80, 120, -80});
    ExpectNear({centre.Uvs[0], centre.Uvs[1]}, {0.05f, 0.2f, 0.35f, 0.2f});
    EXPECT_NEAR(centre.Uvs[2].y, 0.6f, 1e-5);

    m_Image->SetFillCenter(false);
    drawn = Draw();
    EXPECT_EQ(drawn.Triangles.size(), 16u);
    // The hole is 300 - 10 - 30 = 260 wide and 200 - 20 - 40 = 140 high.
    EXPECT_NEAR(drawn.Area(), 300 * 200 - 260 * 140, 1e-2);
}

TEST_F(ImageMesh, SlicedBordersShrinkTogetherInARectSmallerThanThem)
{
    m_Image->SetSprite(BorderedSprite());
    m_Image->SetType(ImageType::Sliced);
    // The side borders need 40 but only 20 are there, so both are halved. The height has room for
    // its 60 and keeps the full borders.
    m_Image->rectTransform()->SetSizeDelta({20, 200});
    const Drawn drawn = Draw();
    // The left and right borders (10 and 30) become 5 and 15: no middle column is left.
    EXPECT_EQ(drawn.Triangles.size(), 12u);
    std::vector<float> xs;
    for (const Triangle& t : drawn.Triangles) {
        for (glm::vec2 p : t.Points) {
            // Comparing floats exactly also checks that neighbouring pieces meet at the same x:
            // -10 + 5 and 10 - 15 are both -5.
            if (std::find(xs.begin(), xs.end(), p.x) == xs.end()) {
                xs.push_back(p.x);
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-10, -5, 10}));
}

// One row of the table: fill settings, then the expected area and the bounds as min x, min y, max
// x, max y.
struct FillCase
{
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec4 bounds;
};

// Area and bounds are needed together. An eighth of a full turn from the top is the triangle (0,
// 0), (0, 50), (50, 50): area 1250, but its bounds are the same quadrant as at 0.25. A quarter of
// the 90 degree sweep is 22.5 degrees, and tan(22.5°) = 0.414 gives a wedge 41.4 wide at the far
// edge with an area of about 2071.
TEST_F(ImageMesh, FilledImagesShowThePartTheAmountAsksFor)
{
    // The rect is -50..50 on both axes.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 3000, {-50, -50, -20, 50}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 3000, {20, -50, 50, 50}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, 2500, {-50, 25, 50, 50}},
        {"radial 360 at 0", FillMethod::Radial360, 2, true, 0.0f, 0, {1e9f, 1e9f, -1e9f, -1e9f}},
        {"radial 360 from the top at 0.25", FillMethod::Radial360, 2, true, 0.25f, 2500, {0, 0, 50, 50}},
        {"radial 360 from the top at 0.5", FillMethod::Radial360, 2, true, 0.5f, 5000, {0, -50, 50, 50}},
        {"radial 360 at 1", FillMethod::Radial360, 2, true, 1.0f, 10000, {-50, -50, 50, 50}},
        {"radial 360 anticlockwise", FillMethod::Radial360, 2, false, 0.25f, 2500, {-50, 0, 0, 50}},
        {"radial 360 from the bottom", FillMethod::Radial360, 0, true, 0.25f, 2500, {-50, -50, 0, 0}},
        {"radial 360 at an eighth", FillMethod::Radial360, 2, true, 0.125f, 1250, {0, 0, 50, 50}},
        {"radial 180 from the bottom at 0.25", FillMethod::Radial180, 0, true, 0.25f, 1250, {-50, -50, 0, 0}},
        {"radial 180 from the bottom at 0.5", FillMethod::Radial180, 0, true, 0.5f, 5000, {-50, -50, 0, 50}},
        {"radial 180 at 1", FillMethod::Radial180, 0, true, 1.0f, 10000, {-50, -50, 50, 50}},
        {"radial 90 around bottom-left at 0.5",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         5000,
         {-50, -50, 50, 50}},
        {"radial 90 at 0.25",
         FillMethod::Radial90,
         0,
         true,
         0.25f,
         5000 * std::tan(3.14159265f / 8),
         {-50, -50, -50 + 100 * std::tan(3.14159265f / 8), 50}},
        {"radial 90 anticlockwise at 0.25",
         FillMethod::Radial90,
         0,
         false,
         0.25f,
         5000 * std::tan(3.14159265f / 8),
         {-50, -50, 50, -50 + 100 * std::tan(3.14159265f / 8)}},
    };
    m_Image->SetSprite(BorderedSprite());
    m_Image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All four settings are written for each row, so none carries over from the row before.
        m_Image->SetFillMethod(c.method);
        m_Image->SetFillOrigin(c.origin);
        m_Image->SetFillClockwise(c.clockwise);
        m_Image->SetFillAmount(c.amount);
        const Drawn drawn = Draw();
        EXPECT_NEAR(drawn.Area(), c.area, 0.5f);
        ExpectNear(drawn.Bounds(), c.bounds);
        // The picture is uncovered, not squeezed: each corner's texture point is where it lies in the rect.
        for (const Triangle& t : drawn.Triangles) {
            for (int k = 0; k < 3; ++k) {
                // The factor 0.5 is the sprite's share of the texture: a point at x = -20 lies 30
                // of 100 in, so u is 0.15.
                EXPECT_NEAR(t.Uvs[k].x, (t.Points[k].x + 50) / 100 * 0.5f, 1e-4);
                EXPECT_NEAR(t.Uvs[k].y, (t.Points[k].y + 50) / 100, 1e-4);
            }
        }
    }
}

TEST_F(ImageMesh, SetNativeSizeTakesTheSpritesPixels)
{
    m_Image->SetSprite(BorderedSprite());
    // Pulls the anchors apart, so that the size delta alone is no longer the size; SetNativeSize
    // has to allow for their span.
    m_Image->rectTransform()->SetAnchorMax({1, 1});
    m_Image->SetNativeSize();
    // The size is that of the sprite's rect, not of the 200 x 100 texture it is cut from.
    EXPECT_EQ(m_Image->rectTransform()->rect().Size(), glm::vec2(100, 100));
}

} // namespace
