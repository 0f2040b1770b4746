#include "GlWindowFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Texture.h"
#include "engine/render/text/TextLayout.h"
#include "engine/system/Screen.h"
#include "support/TestRuntime.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <functional>
#include <glm/common.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;

// A small real window with the GL renderer; each Frame draws what the test hands it as the only layer.
class GlWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow("render test", kWidth, kHeight));
        ASSERT_EQ(Screen::Width(), kWidth);
        ASSERT_EQ(Screen::Height(), kHeight);
    }

    void TearDown() override { CloseWindow(); }

    using GlWindowFixture::Frame;

    PixelBuffer Frame(const UiDrawList& list)
    {
        return Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
    }
};

// The pixel at (x, y) from the bottom-left corner, as the UI measures.
std::array<std::uint8_t, 4> At(const PixelBuffer& pixels, int x, int y)
{
    return pixels.At(x, pixels.Height() - 1 - y).ToRgba8();
}

void ExpectNear(std::array<std::uint8_t, 4> actual, std::array<int, 3> expected, const char* where)
{
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 2) << where << " channel " << c;
    }
}

void AddRect(UiDrawList& list, glm::vec2 min, glm::vec2 max, Color color, TextureId texture = kNoTexture)
{
    list.AddQuad(texture, {min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)}, glm::vec2(0.0f),
                 glm::vec2(1.0f), color);
}

} // namespace

TEST_F(GlWindow, QuadsOfKnownColoursLandWhereTheyAreDrawn)
{
    Graphics::Renderer().SetClearColor(Color::FromRgba8(10, 20, 30));
    UiDrawList list;
    AddRect(list, {10, 20}, {60, 50}, Color::Red());
    AddRect(list, {100, 100}, {150, 150}, Color::Green());
    const PixelBuffer pixels = Frame(list);

    ASSERT_EQ(pixels.Width(), kWidth);
    ASSERT_EQ(pixels.Height(), kHeight);
    ExpectNear(At(pixels, 10, 20), {255, 0, 0}, "red's bottom-left pixel");
    ExpectNear(At(pixels, 59, 49), {255, 0, 0}, "red's top-right pixel");
    ExpectNear(At(pixels, 60, 35), {10, 20, 30}, "right of red");
    ExpectNear(At(pixels, 35, 50), {10, 20, 30}, "above red");
    ExpectNear(At(pixels, 125, 125), {0, 255, 0}, "green");
    ExpectNear(At(pixels, 125, 99), {10, 20, 30}, "below green");
    EXPECT_EQ(At(pixels, 0, 0)[3], 255);
}

TEST_F(GlWindow, TranslucentQuadsAndTexelsBlendOverWhatIsBelow)
{
    PixelBuffer halfWhite(1, 1, Color::White().WithAlpha(0.5f));
    const TextureId texture = TextureStore::Create(std::move(halfWhite));
    UiDrawList list;
    AddRect(list, {0, 0}, {200, 160}, Color::Blue());
    AddRect(list, {0, 0}, {50, 50}, Color::White().WithAlpha(0.5f));
    AddRect(list, {100, 0}, {150, 50}, Color::Red(), texture);
    AddRect(list, {100, 100}, {150, 150}, Color::White().WithAlpha(0.5f), texture);
    const PixelBuffer pixels = Frame(list);
    TextureStore::Release(texture);

    ExpectNear(At(pixels, 25, 25), {128, 128, 255}, "half white over blue");
    ExpectNear(At(pixels, 125, 25), {128, 0, 128}, "red tinted half-white texel over blue");
    ExpectNear(At(pixels, 125, 125), {64, 64, 255}, "a quarter of white over blue");
}

TEST_F(GlWindow, ClipRectanglesCutTheirBatchesOnly)
{
    UiDrawList list;
    list.PushClip(PixelRect{{50, 40}, {100, 80}});
    AddRect(list, {0, 0}, {200, 160}, Color::Red());
    list.PopClip();
    AddRect(list, {150, 120}, {160, 130}, Color::Green());
    const PixelBuffer pixels = Frame(list);

    ExpectNear(At(pixels, 50, 40), {255, 0, 0}, "clip's first pixel");
    ExpectNear(At(pixels, 99, 79), {255, 0, 0}, "clip's last pixel");
    ExpectNear(At(pixels, 100, 60), {0, 0, 0}, "right of the clip");
    ExpectNear(At(pixels, 70, 39), {0, 0, 0}, "below the clip");
    ExpectNear(At(pixels, 155, 125), {0, 255, 0}, "the unclipped quad after it");
}

// Unchanged lists keep the buffers they were written into; these frames check that a changed list, and a list
// that lands in buffers another list held, still show their own triangles.
TEST_F(GlWindow, EachFrameShowsTheListsItDraws)
{
    Graphics::Renderer().SetClearColor(Color::Black());
    UiDrawList left;
    AddRect(left, {0, 0}, {100, 160}, Color::Red());
    UiDrawList right;
    AddRect(right, {100, 0}, {200, 160}, Color::Green());

    PixelBuffer pixels = Frame([&](Renderer& renderer) {
        renderer.DrawUi(left);
        renderer.DrawUi(right);
    });
    ExpectNear(At(pixels, 50, 80), {255, 0, 0}, "left, both drawn");
    ExpectNear(At(pixels, 150, 80), {0, 255, 0}, "right, both drawn");

    pixels = Frame(right);
    ExpectNear(At(pixels, 50, 80), {0, 0, 0}, "left, right drawn alone");
    ExpectNear(At(pixels, 150, 80), {0, 255, 0}, "right, drawn alone");

    UiDrawList blue;
    AddRect(blue, {100, 0}, {200, 160}, Color::Blue());
    right.Overwrite(0, 0, blue);
    pixels = Frame(right);
    ExpectNear(At(pixels, 150, 80), {0, 0, 255}, "right, written over");
    pixels = Frame(right);
    ExpectNear(At(pixels, 150, 80), {0, 0, 255}, "right, drawn again unchanged");
}

TEST_F(GlWindow, TexturesShowRightSideUpAndFollowTheirVersion)
{
    // Rows top-down: red, green on top; blue, white below.
    PixelBuffer picture(2, 2);
    const std::uint8_t bytes[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::copy(std::begin(bytes), std::end(bytes), picture.Bytes().begin());
    const TextureId texture = TextureStore::Create(picture, TextureFilter::Nearest);
    UiDrawList list;
    AddRect(list, {0, 0}, {100, 100}, Color::White(), texture);

    PixelBuffer pixels = Frame(list);
    ExpectNear(At(pixels, 25, 75), {255, 0, 0}, "top left");
    ExpectNear(At(pixels, 75, 75), {0, 255, 0}, "top right");
    ExpectNear(At(pixels, 25, 25), {0, 0, 255}, "bottom left");
    ExpectNear(At(pixels, 75, 25), {255, 255, 255}, "bottom right");

    TextureStore::Update(texture, PixelBuffer(4, 4, Color::Yellow()));
    pixels = Frame(list);
    ExpectNear(At(pixels, 25, 75), {255, 255, 0}, "after the update");
    TextureStore::Release(texture);
    // A texture the store no longer has draws white rather than failing.
    pixels = Frame(list);
    ExpectNear(At(pixels, 25, 75), {255, 255, 255}, "after the release");
}

TEST_F(GlWindow, UploadedPicturesGiveUpTheirCpuCopyAndMasksDrawAsTintedCoverage)
{
    Graphics::Renderer().SetClearColor(Color::FromRgba8(0, 0, 0));
    int paints = 0;
    const TextureId painted = TextureStore::CreateOnDemand(8, 8, [&paints] {
        ++paints;
        return PixelBuffer(8, 8, Color::FromRgba8(0, 0, 255, 255));
    });
    // Coverage 255 on the top rows, 0 below: tinted by the vertex colour where covered.
    PixelBuffer coverage = PixelBuffer::Alpha(3, 4);
    std::fill(coverage.Bytes().begin(), coverage.Bytes().begin() + 6, std::uint8_t{255});
    const TextureId mask = TextureStore::Create(std::move(coverage), TextureFilter::Nearest);
    UiDrawList list;
    AddRect(list, {0, 0}, {100, 100}, Color::White(), painted);
    AddRect(list, {100, 0}, {200, 100}, Color::FromRgba8(255, 0, 0, 255), mask);

    PixelBuffer pixels = Frame(list);
    ExpectNear(At(pixels, 50, 50), {0, 0, 255}, "painted picture");
    ExpectNear(At(pixels, 150, 75), {255, 0, 0}, "covered half of the mask");
    ExpectNear(At(pixels, 150, 25), {0, 0, 0}, "uncovered half of the mask");
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(TextureStore::HasPixels(painted)) << "the GL texture is the only copy";
    EXPECT_TRUE(TextureStore::HasPixels(mask)) << "a mask given without a repaint keeps its pixels";

    // Drawing again needs no pixels; asking for them paints them again.
    pixels = Frame(list);
    ExpectNear(At(pixels, 50, 50), {0, 0, 255}, "second frame");
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(TextureStore::Pixels(painted)->At(0, 0), Color::FromRgba8(0, 0, 255, 255));
    EXPECT_EQ(paints, 2);
    TextureStore::Release(painted);
    TextureStore::Release(mask);
}

TEST_F(GlWindow, TextDrawsItsGlyphsInItsColour)
{
    TextStyle style;
    style.Size = 40.0f;
    style.Tint = Color::Green();
    style.Alignment = TextAnchor::MiddleCenter;
    UiDrawList list;
    DrawText("HH", style, PixelRect{{0, 0}, {200, 160}}, list);
    ASSERT_FALSE(list.Empty());
    glm::vec2 min(1e9f);
    glm::vec2 max(-1e9f);
    for (const UiVertex& vertex : list.Vertices()) {
        min = glm::min(min, vertex.Position);
        max = glm::max(max, vertex.Position);
    }
    const PixelBuffer pixels = Frame(list);

    int green = 0;
    int strays = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto rgba = At(pixels, x, y);
            const bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
            green += inside && rgba[1] > 200 && rgba[0] < 50 ? 1 : 0;
            strays += !inside && (rgba[0] | rgba[1] | rgba[2]) != 0 ? 1 : 0;
        }
    }
    // The two H's fill a good part of their box, and nothing is drawn outside it.
    EXPECT_GT(green, static_cast<int>((max.x - min.x) * (max.y - min.y) * 0.2f));
    EXPECT_EQ(strays, 0);
    // The crossbar's middle is green; the gap above it is not.
    const int middleX = static_cast<int>((min.x + max.x) / 2.0f);
    EXPECT_LT(At(pixels, middleX, static_cast<int>(max.y) - 3)[1], 50);
}

TEST_F(GlWindow, CamerasClearTheirViewportAndDrawIntoRenderTargets)
{
    const TextureId target = TextureStore::CreateRenderTarget(32, 32);
    CameraPass left;
    left.Clear = CameraClear::SolidColor;
    left.Background = Color::Red();
    left.Viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    CameraPass offscreen;
    offscreen.Clear = CameraClear::SolidColor;
    offscreen.Background = Color::Yellow();
    offscreen.Target = target;
    UiDrawList showTarget;
    AddRect(showTarget, {150, 10}, {190, 50}, Color::White(), target);

    const PixelBuffer pixels = Frame([&](Renderer& renderer) {
        renderer.DrawCamera(left);
        renderer.DrawCamera(offscreen);
        renderer.DrawUi(showTarget);
    });
    TextureStore::Release(target);

    ExpectNear(At(pixels, 10, 80), {255, 0, 0}, "left half");
    ExpectNear(At(pixels, 99, 80), {255, 0, 0}, "left half's last column");
    ExpectNear(At(pixels, 100, 80), {0, 0, 0}, "right half");
    ExpectNear(At(pixels, 170, 30), {255, 255, 0}, "quad showing the render target");
}

TEST_F(GlWindow, WindowEventsReachInputAndTheRuntime)
{
    // The window's own first events (shown, entered, the pointer's place) come and go first.
    Frame([](Renderer&) {});
    Frame([](Renderer&) {});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 40;
    SDL_PushEvent(&press);
    Frame([](Renderer&) {});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30.0f, kHeight - 40.0f));

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&window);
    const int frames = m_Runtime->FrameCount();
    m_Platform->StepFrame();
    EXPECT_FALSE(m_Runtime->IsFocused());
    EXPECT_TRUE(m_Runtime->IsPaused());
    EXPECT_EQ(m_Runtime->FrameCount(), frames) << "no frames while minimised";

    window.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&window);
    m_Platform->StepFrame();
    EXPECT_FALSE(m_Runtime->IsPaused());
    EXPECT_EQ(m_Runtime->FrameCount(), frames + 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    m_Platform->StepFrame();
    EXPECT_TRUE(m_Runtime->HasQuit());
}

TEST_F(GlWindow, ARunStopsAfterItsSecondsAndKeepsItsLastFrame)
{
    m_Platform.reset();
    WindowConfig config;
    config.Width = 64;
    config.Height = 48;
    config.Seconds = 0.25;
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "mergefire-render-test.png";
    config.Screenshot = shot;
    std::filesystem::remove(shot);
    m_Platform = std::make_unique<SdlPlatform>(m_Runtime.Runtime(), config);
    Graphics::Renderer().SetClearColor(Color::Magenta());
    EXPECT_GE(m_Platform->Run(), 3);
    EXPECT_GE(m_Runtime->UnscaledTime(), 0.25);
    EXPECT_FALSE(m_Platform->TimeLeft());
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);
}
