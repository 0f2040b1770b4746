/*
 * Checks the distance functions that shapes are made of and the canvas that turns them into
 * pixels. A shape is called with a point and gives its signed distance, negative inside and
 * positive outside; the first test compares a table of such distances, and the next one the bounds
 * that Area() reports. The canvas tests fill shapes with paints, take the result through
 * ToPixels() and probe single pixels. Each test builds its own shapes and canvases, so their order
 * does not matter.
 */
#include "engine/art/Shape.h"

#include "engine/art/Canvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::art;

namespace {

// One row of the distance table: a shape, a point and the distance expected there.
struct DistanceCase
{
    // Printed when the row fails, as the loop's line number alone would not tell which row it was.
    std::string What;
    Shape Figure;
    glm::vec2 Point;
    float Distance;
};

TEST(Shape, SignedDistancesOfThePrimitivesAndTheirCombinations)
{
    const Shape box = Box({50, 50}, {20, 10});
    const Shape bar = Box({0, 0}, {10, 2});
    // Box takes a centre and half sizes, so the box's corner is at (70, 60); the point (73, 64)
    // lies 3 and 4 beyond it, which gives 5. With a corner radius of 5 the arc's centre is (65,
    // 55), so the old corner is 5 * sqrt(2) - 5, about 2.07, outside. Ring's last number is half
    // the band's width: at the centre 10 - 2 = 8.
    const std::vector<DistanceCase> cases = {
        {"circle centre", Circle({10, 10}, 5), {10, 10}, -5},
        {"circle outside", Circle({10, 10}, 5), {20, 10}, 5},
        {"box side", box, {75, 50}, 5},
        {"box corner", box, {73, 64}, 5},
        {"box inside", box, {50, 45}, -5},
        {"rounded box corner", Box({50, 50}, {20, 10}, 5), {70, 60}, 5 * std::sqrt(2.0f) - 5},
        {"capsule side", Capsule({0, 0}, {10, 0}, 2), {5, 5}, 3},
        {"capsule end", Capsule({0, 0}, {10, 0}, 2), {13, 4}, 3},
        {"triangle inside", Polygon({{0, 0}, {10, 0}, {0, 10}}), {1, 1}, -1},
        {"triangle outside", Polygon({{0, 0}, {10, 0}, {0, 10}}), {-3, 5}, 3},
        {"ring hole", Ring({0, 0}, 10, 2), {0, 0}, 8},
        {"ring band", Ring({0, 0}, 10, 2), {10, 0}, -2},
        {"ellipse on its long axis", Ellipse({0, 0}, {20, 10}), {25, 0}, 5},
        {"ellipse on its short axis", Ellipse({0, 0}, {20, 10}), {0, -12}, 2},
        {"half plane", HalfPlane({0, 5}, {0, -1}, {}), {3, 2}, -3},
        {"union takes the nearer", Union(Circle({0, 0}, 2), Circle({10, 0}, 2)), {7, 0}, 1},
        {"intersection", Intersect(Circle({0, 0}, 5), Circle({6, 0}, 5)), {3, 0}, -2},
        {"subtraction leaves a hole", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 4)), {0, 0}, 4},
        {"grown", Grow(Circle({0, 0}, 5), 3), {10, 0}, 2},
        {"moved", Moved(Circle({0, 0}, 5), {20, 0}), {20, 0}, -5},
        // Clockwise on screen with y down: a bar along x turned 90 degrees lies along y.
        {"rotated", Rotated(bar, {0, 0}, 90), {0, 8}, -2},
        {"rotated, old place", Rotated(bar, {0, 0}, 90), {8, 0}, 6},
        {"rotated about a pivot", Rotated(Moved(bar, {20, 0}), {20, 0}, 45), {24, 4}, -2},
        {"moved after turning", Moved(Rotated(bar, {0, 0}, 90), {5, 5}), {5, 13}, -2},
    };
    for (const DistanceCase& each : cases) {
        EXPECT_NEAR(each.Figure(each.Point), each.Distance, 0.05f) << each.What;
    }
}

TEST(Shape, AreasHoldWhatIsInside)
{
    // The box spans x 20 to 40 and y -2 to 2; a quarter turn about the origin takes it to x -2 to
    // 2 and y 20 to 40. Sine and cosine are not exact, hence the tolerance.
    const Shape turned = Rotated(Box({30, 0}, {10, 2}), {0, 0}, 90);
    EXPECT_NEAR(turned.Area().Min.x, -2, 1e-3f);
    EXPECT_NEAR(turned.Area().Max.y, 40, 1e-3f);
    const Shape both = Union(Circle({0, 0}, 1), Circle({10, 10}, 1));
    EXPECT_EQ(both.Area().Min, glm::vec2(-1, -1));
    EXPECT_EQ(both.Area().Max, glm::vec2(11, 11));
}

TEST(Canvas, FillsWithSmoothEdgesGradientsAndClips)
{
    Canvas canvas(40, 20);
    // The box covers x from 10 to 30. Pixel 20 has its centre at 20.5, so it is 0.525 along the
    // gradient and its red is 0.475, within the 0.03 allowed around one half.
    canvas.Fill(Box({20, 10}, {10, 10}), Paint::Linear({10, 0}, Color::Red(), {30, 0}, Color::Blue()));
    const PixelBuffer pixels = canvas.ToPixels();
    EXPECT_EQ(pixels.At(0, 10).A, 0.0f);
    EXPECT_EQ(pixels.At(10, 10).A, 1.0f) << "a pixel just inside the edge";
    EXPECT_GT(pixels.At(10, 10).R, 0.9f);
    EXPECT_GT(pixels.At(29, 10).B, 0.9f);
    EXPECT_NEAR(pixels.At(20, 10).R, 0.5f, 0.03f);

    Canvas round(20, 20);
    // The edge lies at x = 10.5 + 6.3 = 16.8, so the pixel from 16 to 17 is covered for 0.8 of its
    // width.
    round.Fill(Circle({10.5f, 10.5f}, 6.3f), Paint::Solid(Color::White()));
    const float edge = round.ToPixels().At(16, 10).A;
    EXPECT_NEAR(edge, 0.8f, 0.02f) << "coverage of the pixel the edge crosses";

    Canvas clipped(20, 20);
    // The box fills the whole canvas, so the clip circle alone decides what shows. Pixel (12, 10)
    // is about 2.5 from the centre, between the erased radius 2 and the clip radius 4.
    clipped.Fill(Box({10, 10}, {10, 10}), Paint::Solid(Color::Green()), Circle({10, 10}, 4));
    clipped.Erase(Circle({10, 10}, 2));
    const PixelBuffer cut = clipped.ToPixels();
    EXPECT_EQ(cut.At(1, 1).A, 0.0f) << "outside the clip";
    EXPECT_EQ(cut.At(12, 10).A, 1.0f);
    EXPECT_EQ(cut.At(10, 10).A, 0.0f) << "erased";
    // Linear filtering mixes the stored colours of neighbouring pixels, so black in a clear pixel
    // would darken the edge beside it.
    EXPECT_EQ(cut.At(10, 10).G, 1.0f) << "a cleared pixel keeps its neighbours' colour for filtering";
}

TEST(Canvas, PaintsOverWhatIsThere)
{
    Canvas canvas(4, 4);
    canvas.Fill(Box({2, 2}, {2, 2}), Paint::Solid(Color::Blue()));
    // Half of the red over opaque blue leaves half of each, and the alpha stays full.
    canvas.Fill(Box({2, 2}, {2, 2}), Paint::Solid(Color::Red().WithAlpha(0.5f)));
    const Color mixed = canvas.ToPixels().At(1, 1);
    EXPECT_NEAR(mixed.R, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.B, 0.5f, 0.01f);
    EXPECT_EQ(mixed.A, 1.0f);

    Canvas glass(4, 4);
    glass.Fill(Box({2, 2}, {2, 2}), Paint::Solid(Color::White().WithAlpha(0.5f)));
    // Two half-clear layers add up as 0.5 + 0.5 * (1 - 0.5) = 0.75, not as 1.
    glass.Fill(Box({2, 2}, {2, 2}), Paint::Solid(Color::White().WithAlpha(0.5f)));
    EXPECT_NEAR(glass.ToPixels().At(1, 1).A, 0.75f, 0.01f);
}

} // namespace
