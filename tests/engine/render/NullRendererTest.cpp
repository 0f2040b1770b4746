#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(NullRenderer, CountsFramesAndReadsBackClearedFrameOfItsSize)
{
    NullRenderer renderer;
    EXPECT_TRUE(renderer.ReadPixels().Empty());

    renderer.BeginFrame(540, 960);
    EXPECT_TRUE(renderer.InFrame());
    renderer.EndFrame();
    renderer.SetClearColor(Color::FromRgba8(10, 20, 30, 255));
    renderer.BeginFrame(4, 3);
    renderer.EndFrame();

    EXPECT_EQ(renderer.FrameCount(), 2);
    EXPECT_EQ(renderer.Width(), 4);
    EXPECT_EQ(renderer.Height(), 3);
    const PixelBuffer pixels = renderer.ReadPixels();
    ASSERT_EQ(pixels.Width(), 4);
    ASSERT_EQ(pixels.Height(), 3);
    EXPECT_EQ(pixels.Bytes().size(), 4u * 3u * 4u);
    EXPECT_EQ(pixels.At(0, 0), Color::FromRgba8(10, 20, 30, 255));
    EXPECT_EQ(pixels.At(3, 2), Color::FromRgba8(10, 20, 30, 255));
}

TEST(NullRenderer, UnpairedFrameCallsAreLoggedAndIgnored)
{
    LogCapture log;
    NullRenderer renderer;
    renderer.EndFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame is open"));
    renderer.BeginFrame(10, 10);
    renderer.BeginFrame(20, 20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a frame is already open"));
    renderer.EndFrame();
    EXPECT_EQ(renderer.FrameCount(), 1);
    EXPECT_EQ(renderer.Width(), 10);
}

TEST(Graphics, DefaultsToNullRendererAndInstallReplacesIt)
{
    EXPECT_EQ(Graphics::Renderer().Name(), "null");
    auto installed = std::make_unique<NullRenderer>();
    Renderer* raw = installed.get();
    Graphics::Install(std::move(installed));
    EXPECT_EQ(&Graphics::Renderer(), raw);
    Graphics::Renderer().BeginFrame(8, 8);
    Graphics::Renderer().EndFrame();

    Graphics::Install(nullptr);
    EXPECT_EQ(Graphics::Renderer().Name(), "null");
    EXPECT_EQ(Graphics::Renderer().FrameCount(), 0);
}

TEST(Sprite, TexCoordsCoverItsRectInTheAtlas)
{
    const Sprite sprite("btn_green", {256, 128}, {64, 32, 128, 64}, {8, 8, 8, 8});
    EXPECT_EQ(sprite.UvMin(), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(sprite.UvMax(), glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(sprite.Size(), glm::vec2(128, 64));
    EXPECT_EQ(sprite.Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_TRUE(sprite.HasBorder());
    EXPECT_FALSE(Sprite().HasBorder());
}

// The renderer reuses its copies from frame to frame: what it reports must still be exactly this frame's.
TEST(NullRenderer, LastUiIsExactlyTheLastFrameWhenTheListCountChanges)
{
    NullRenderer renderer;
    auto listOf = [](int quads) {
        UiDrawList list;
        for (int i = 0; i < quads; ++i) {
            list.AddQuad(kNoTexture, {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)},
                         {0, 0}, {1, 1}, Color::White());
        }
        return list;
    };
    const std::vector<std::vector<int>> frames = {{3, 1}, {2, 5, 4}, {1}, {}, {6, 2}, {6, 2}};
    for (const std::vector<int>& frame : frames) {
        renderer.BeginFrame(10, 10);
        for (const int quads : frame) {
            renderer.DrawUi(listOf(quads));
        }
        renderer.EndFrame();
        ASSERT_EQ(renderer.LastUi().size(), frame.size());
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_EQ(renderer.LastUi()[i].Vertices().size(), static_cast<std::size_t>(frame[i]) * 4);
            EXPECT_EQ(renderer.LastUi()[i].Batches().size(), frame[i] > 0 ? 1u : 0u);
        }
    }
}
